// CBoundaryDlg: page 5, the boundary conditions of every stage and body segment. A tree picks
// the segment and the kind of condition (environment, human body, fabric layers), a list picks
// the stage, and the panel of that kind shows the record. The page edits a working copy of the
// case's six boundary lists: what is typed reaches the copy when the selection moves away or on
// "OK", and the case only on "OK".
//
// The same class serves as the modal dialog of the Simulation menu: there "OK" and "Cancel" end
// the dialog instead of going back to the navigation panel.
#pragma once

#include <array>
#include <vector>

#include "pages/host/HostedPage.h"

class CComboListCtrl;
class CEnvironmentBoundaryDlg;
class CFabricBoudaryDlg;
class CHumanBoundaryDlg;
class CBoundaryFieldPanel;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

enum BoundaryKind { KindEnvironment = 0, KindHuman = 1, KindFabric = 2 };

// What the panels show. Held as three values, so that every stage of the schedule can be chosen.
struct BoundarySelection {
    int stage = 0;   // position in Stages
    int segment = 0; // 0 to 5, Head to Foot
    int kind = KindEnvironment;
    bool operator==(const BoundarySelection&) const = default;
};

using BoundaryLists = std::array<std::vector<SegmentBoundaryType>, SegmentCount>;

class CBoundaryDlg : public CHostedPage {
    Q_OBJECT
public:
    static constexpr int TemplateId = 174;
    enum class Use { Page, Modal };

    CBoundaryDlg(CAppState& state, CPageHost& host, QWidget* parent = nullptr, Use use = Use::Page);

    // A fresh working copy of the case's boundary lists and the stage list; the visible panel
    // shows the selected record of the copy. The selection is kept.
    void RefreshBoundaryPage();

    // The visible panel's values into the record that selection names in the working copy.
    void StorePanel(const BoundarySelection& selection);
    // The record of the current selection into the panel of its kind.
    void LoadPanel();

    // Stores the panel and copies the working lists into the case, then leaves.
    void Ok();
    // Leaves; nothing is stored.
    void Cancel();

    // "OK" has stored a non-empty boundary list for the head at least once.
    bool BoundaryStored() const { return m_boundaryConfirmed; }
    // The modal dialog's "OK" counts for the page, whose flag the navigation panel reads.
    void AdoptConfirmation(const CBoundaryDlg& other);

    const BoundarySelection& Selection() const { return m_selection; }
    const BoundaryLists& WorkingBoundaries() const { return m_working; }

    QTreeWidget* Tree() const { return m_tree; }
    CComboListCtrl* StageList() const { return m_stageList; }
    QGroupBox* PanelFrame() const { return m_frame; }
    CEnvironmentBoundaryDlg* EnvPanel() const { return m_envPanel; }
    CHumanBoundaryDlg* HumanPanel() const { return m_humanPanel; }
    CFabricBoudaryDlg* FabricPanel() const { return m_fabricPanel; }

    static const char* const SegmentNames[SegmentCount];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTree();
    void BuildStageList(QWidget* area);
    // A click in the stage list on row (-1: below the rows).
    void OnStageClicked(int row);
    // The tree's selected node, by click or keyboard.
    void OnTreeNode(QTreeWidgetItem* node);
    void ShowKind(int kind);
    void SelectionMoved(const BoundarySelection& old);
    // The record that selection names in the working copy; null when the list has none there.
    SegmentBoundaryType* Record(const BoundarySelection& selection);
    CBoundaryFieldPanel* FieldPanel(int kind) const;
    bool CaseHasBoundaries() const { return !SimData().SegmentBoundaries[0].empty(); }

    Use m_use;
    BoundaryLists m_working;
    BoundarySelection m_selection;
    bool m_boundaryConfirmed = false;
    QTreeWidget* m_tree = nullptr;
    CComboListCtrl* m_stageList = nullptr;
    QGroupBox* m_frame = nullptr;
    CEnvironmentBoundaryDlg* m_envPanel = nullptr;
    CHumanBoundaryDlg* m_humanPanel = nullptr;
    CFabricBoudaryDlg* m_fabricPanel = nullptr;
    enum class Press { None, OnRow, BelowRows };
    Press m_stagePress = Press::None; // the last left press in the stage list
};
