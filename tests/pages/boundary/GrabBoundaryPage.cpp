// Development aid, not installed and not a test: writes pictures of the boundary page on a
// project, once with each of its three panels on show, for looking at the layout.
//   boundary_page_grab PROJECT.xml ENVIRONMENT.png HUMAN.png FABRIC.png
#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include "pages/boundary/BoundaryDlg.h"
#include "tests/pages/host/StandInHost.h"
#include "widgets/ComboListCtrl.h"

namespace {

// The stage is chosen by a click, as the user chooses it.
void ClickRow(CComboListCtrl* list, int row)
{
    const QPointF p(20, list->rowViewportPosition(row) + list->rowHeight(row) / 2);
    const QPointF global = list->viewport()->mapToGlobal(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 5)
        return 2;
    CAppState state;
    if (state.SimData().LoadXMLFile(argv[1]) != ProjectLoaded)
        return 1;
    CStandInHost host;
    CBoundaryDlg page(state, host);
    page.show();
    page.RefreshBoundaryPage();
    bool ok = true;
    // Trunk in the second stage: the environment, the human body, the fabric layers.
    for (int kind = KindEnvironment; kind <= KindFabric; ++kind) {
        QTreeWidgetItem* trunk = page.Tree()->topLevelItem(1);
        trunk->setExpanded(true);
        page.Tree()->setCurrentItem(trunk->child(kind));
        ClickRow(page.StageList(), 1);
        QApplication::processEvents();
        ok = page.grab().save(QString::fromLocal8Bit(argv[2 + kind])) && ok;
    }
    return ok ? 0 : 1;
}
