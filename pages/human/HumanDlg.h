// CHumanDlg: page 3, the human model. The user gives gender, nation and three measurements, the
// web database answers with a model and its thumbnail, and "Finish" takes the model into the
// case. The queries run on worker threads that only talk to the network; what they bring back
// is shown and stored on the UI thread.
#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "pages/host/HostedPage.h"
#include "webdb/WebClient.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CHumanDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 132;
    static constexpr int FullWidth = 1008;
    static constexpr int ResultAreaWidth = 600; // hidden until the first answer
    static constexpr int PageHeight = 658;

    CHumanDlg(CAppState& state, CPageHost& host, QWidget* parent = nullptr);
    // Gives up the queries under way and waits for their threads.
    ~CHumanDlg() override;

    // The background refresh by the stored model identifier; false when its thread cannot start.
    bool StartRequeryHumanModel();

    // "Query": checks the measurements and starts the query by measurements.
    void Query();
    // Stores the result into the case and returns to the navigation panel.
    void Finish();
    void Cancel();
    // Draws the picture file into the result frame, as high as the frame; false when the file is
    // missing or not a picture.
    bool ShowModelPicture(const QString& path);
    // "View Physiological Data".
    void ViewPhysiologicalData();

    // Used by the queries and by tests.
    QString ModelImagePath() const { return m_modelImagePath; }
    bool ResultShown() const { return m_resultShown; }
    int AgeBand() const;
    int NationIndex() const;
    float Waist() const { return m_waist; }
    float Hip() const { return m_hip; }
    float Breast() const { return m_breast; }
    // Queries started and not yet answered, thumbnails included.
    int QueriesUnderWay() const { return m_queriesUnderWay; }

    static const char* const NationCaptions[5]; // China, USA, UK, Japan, Italy
    static constexpr double CentimetresPerInch = 2.54;

private:
    struct Worker {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Done;
    };
    struct MeasurementRow {
        QLineEdit* Edit = nullptr;
        QComboBox* Unit = nullptr;
    };

    void BuildInputArea();
    void BuildResultArea();
    QLineEdit* AddResultBox(QWidget* group, int row, const QString& label, QLabel** labelOut = nullptr);
    void ShowFigure(bool male);
    void ShowNationBoxes(int nation);
    bool StartQuery(const QString& path, bool refresh);
    void RunQuery(int generation, bool refresh, const QString& url, const QString& thumbnailBase,
                  const QString& download, std::shared_ptr<std::atomic<bool>> done);
    void TakeAnswer(int generation, bool refresh, const webdb::TextAnswer& answer);
    void TakeThumbnail(int generation, bool refresh, bool downloaded, const QString& download,
                       const QString& modelId);
    void EndQuery(bool refresh);
    void ResetQueryControls();

    QString m_modelImagePath;
    bool m_resultShown = false;
    float m_waist = 80;
    float m_hip = 80;
    float m_breast = 80;

    QButtonGroup* m_genders = nullptr;
    QButtonGroup* m_ages = nullptr;
    QButtonGroup* m_nations = nullptr;
    MeasurementRow m_breastRow, m_waistRow, m_hipRow;
    QLabel* m_figure = nullptr;
    QPushButton* m_query = nullptr;
    QLabel* m_querying = nullptr;
    QLabel* m_downloading = nullptr;
    QLabel* m_thumbnail = nullptr;
    QLineEdit* m_modelId = nullptr;
    QLineEdit* m_gender = nullptr;
    QLineEdit* m_age = nullptr;
    QLabel* m_ageLabel = nullptr;
    QLineEdit* m_nation = nullptr;
    QLineEdit* m_sizeClass = nullptr;
    QLabel* m_sizeClassLabel = nullptr;
    QLineEdit* m_size = nullptr;
    QLineEdit* m_resultBreast = nullptr;
    QLineEdit* m_resultWaist = nullptr;
    QLineEdit* m_resultHip = nullptr;

    // The answer shown in the result area: a query's thumbnail is taken only while its answer is
    // the one shown, so the boxes, the picture and the stored identifier always belong together.
    int m_nextGeneration = 0;
    int m_shownGeneration = -1;
    int m_queriesUnderWay = 0;
    std::vector<Worker> m_workers;
    std::atomic<bool> m_closing{false};
};
