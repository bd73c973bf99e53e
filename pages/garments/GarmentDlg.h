// CGarmentDlg: page 4, the garments worn from inner to outer. The page shows the garment pictures
// that the web database offers for the chosen human model; each garment moved into the chosen
// list gets a fitting panel, and "Finish" dresses every stage's body segments with the garments
// the panels defined. The list is loaded on worker threads that only talk to the network; the
// pictures are shown on the UI thread.
#pragma once

#include <QString>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "pages/host/HostedPage.h"
#include "webdb/WebAnswers.h"

class CGarmentPicDlg;
class QLabel;
class QListWidget;
class QScrollArea;

class CGarmentDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 141;
    static constexpr int ThumbnailWidth = 200, ThumbnailHeight = 120;
    static constexpr int PanelX = 430, PanelTop = 45, PanelStep = 160;
    static constexpr int MaxChosen = 100; // the entries of ChosenProductIds

    CGarmentDlg(CAppState& state, CPageHost& host, QWidget* parent = nullptr);
    // Gives up the loads under way and waits for their threads.
    ~CGarmentDlg() override;

    // Starts loading the garment pictures for the chosen human model in the background. A load
    // whose criteria are those of the last load ends at once.
    void StartLoadGarmentImages();
    // Loads started and not yet shown, the restoring of the fitting panels that follows included.
    int QueriesUnderWay() const { return m_loadsUnderWay + (m_restoreTimer.isActive() ? 1 : 0); }

    // Puts the garment picture at index (from 0) into the chosen list with a fitting panel.
    void AddGarment(int index);
    // "Add to List": the garment picture selected first.
    void AddSelected();
    // "Delete": the fitting panel chosen last leaves the chosen list with its garment cover.
    void DeleteChosen();
    // "Finish": dresses the segments of every stage and returns to the navigation panel.
    void Finish();

    QListWidget* GarmentList() const { return m_garmentList; }
    QString LinkText() const;
    const std::vector<CGarmentPicDlg*>& FittingPanels() const { return m_panels; }
    void ChoosePanel(CGarmentPicDlg* panel) { m_chosenPanel = panel; }

private:
    struct Worker {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Done;
    };
    // What a load brings back to the UI thread.
    struct LoadResult {
        bool Answered = false; // the answer arrived
        webdb::GarmentListKind Kind = webdb::GarmentListKind::NoGarment;
        webdb::GarmentImageTable Table;
        bool Downloaded = false; // every picture arrived
    };

    void SetLinkText(const QString& text);
    void RunLoad(QString baseUrl, QString folder, QString path, std::shared_ptr<std::atomic<bool>> done);
    void TakeLoad(const LoadResult& result);
    void RestorePanels();
    void RemovePanels();
    void StackPanels();

    // The criteria of the last load: compared and replaced under the lock in one step, so that of
    // loads started together only the first goes on.
    std::mutex m_criteriaLock;
    int m_lastGender = 100; // no gender has this value
    QString m_lastNation, m_lastSizeClass, m_lastSize;

    QLabel* m_link = nullptr;
    QListWidget* m_garmentList = nullptr;
    // The chosen list scrolls once its panels pass the page's bottom; at the top its panels stand
    // at x 430, y 45 + 160 k of the page.
    QScrollArea* m_panelArea = nullptr;
    QWidget* m_panelHolder = nullptr;
    std::vector<CGarmentPicDlg*> m_panels; // inner to outer; children of m_panelHolder
    CGarmentPicDlg* m_chosenPanel = nullptr;
    QTimer m_restoreTimer;

    int m_loadsUnderWay = 0;
    std::vector<Worker> m_workers;
    std::atomic<bool> m_closing{false};
};
