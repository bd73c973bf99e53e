// The viewer's main window: one run's results in five views (body, heat balance, clothing,
// comfort, body map), the notes on what could not be read, opening another folder, export.
#pragma once

#include <QMainWindow>
#include <optional>
#include <vector>

#include "viewer/RunResults.h"

class BodyMap;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class ViewPage;

class ViewerWindow : public QMainWindow {
    Q_OBJECT
public:
    enum ViewKind { BodyView, HeatView, ClothingView, ComfortView, MapView, ViewCount };

    explicit ViewerWindow(QWidget* parent = nullptr);

    // Reads the folder's results; false (and the window says what it expected) when it has none.
    bool Open(const QString& folder);
    bool HasResults() const { return m_run.HasResults(); }
    const tavora::viewer::RunResults& Run() const { return m_run; }

    void ShowView(ViewKind kind);
    ViewKind CurrentViewKind() const;
    // The shown view as a picture: the charts, or the body map.
    QImage Picture();
    bool SavePicture(const QString& file);
    // The series of the shown chart view as CSV; false for the body map or on a write failure.
    bool SaveSeries(const QString& file);

    // What the window shows, for tests.
    QString NotesText() const;
    QString EmptyText() const;
    ViewPage* Page(ViewKind kind) const;
    BodyMap* Map() const { return m_map; }
    QTableWidget* StageTable() const { return m_stageTable; }
    QCheckBox* SegmentBox(int segment) const { return m_segmentBoxes[segment]; }
    QComboBox* ClothingSegment() const { return m_clothingSegment; }
    QPushButton* OpenButton() const { return m_openButton; }

    void ChooseFolder();
    void ExportPicture();
    void ExportSeries();

private:
    void BuildViews();
    void UpdateBodyView();
    void UpdateClothingView();
    void UpdateStageTable();
    void UpdateNotes();

    tavora::viewer::RunResults m_run;
    std::optional<tavora::viewer::CsvTable> m_clothing; // read when first shown
    QStackedWidget* m_stack;
    QLabel* m_empty;
    QPushButton* m_openButton;
    QLabel* m_summary;
    QLabel* m_notes;
    QTabWidget* m_tabs;
    ViewPage* m_pages[MapView] = {};
    std::vector<QCheckBox*> m_segmentBoxes;
    QComboBox* m_clothingSegment;
    QTableWidget* m_stageTable;
    BodyMap* m_map;
};
