// CGarmentPicDlg: the fitting panel of one garment of the chosen list. It shows the garment's
// picture and a fitting choice, and "Define the garment" opens the garment segment page in the
// garment page's place.
#pragma once

#include <QPointer>
#include <QString>

#include "pages/garments/GarmentSegDlg.h"
#include "pages/host/HostedPage.h"

class CPictureFrame;
class QButtonGroup;
class QGroupBox;

class CGarmentPicDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 155;
    static constexpr int PanelWidth = 400, PanelHeight = 150;
    enum Fitting { LooseFit = 0, JustFit, TightFit };

    // garmentPage: the page whose chosen list holds the panel (in holder, a widget of the page),
    // and which the segment page replaces while it is on show.
    CGarmentPicDlg(CAppState& state, CPageHost& host, QWidget* garmentPage, QWidget* holder);
    ~CGarmentPicDlg() override;

    void SetPicture(const QString& path, int pictureIndex);
    void SetFrameText(const QString& text);
    QString PicturePath() const;
    int PictureIndex() const { return m_pictureIndex; }
    QString FrameText() const;
    int FittingChoice() const;

    // "Define the garment": makes the segment page of this picture, loads it and shows it.
    void DefineGarment();
    // The segment page made last; null before.
    CGarmentSegDlg* SegmentPage() const { return m_segmentPage; }

signals:
    // The user pressed on the panel: the garment page's "Delete" takes the panel chosen last.
    void Chosen(CGarmentPicDlg* panel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_garmentPage;
    int m_pictureIndex = -1;
    QGroupBox* m_frame = nullptr;
    CPictureFrame* m_picture = nullptr;
    QButtonGroup* m_fittings = nullptr;
    QPointer<CGarmentSegDlg> m_segmentPage;
};
