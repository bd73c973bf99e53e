// The themed page base: the page colour behind the dialog, its labels, group boxes and list
// boxes, while edit boxes, tables and picture lists keep their white.
#include "widgets/MyDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

namespace {

const QColor PageColour(233, 240, 247);

} // namespace

class MyDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controlsTakeThePageColour_data();
    void controlsTakeThePageColour();
    void controlsAddedLaterTakeItToo();

private:
    // The colour at p (dialog coordinates) as the dialog paints itself.
    QColor ColourAt(QPoint p) const { return m_dialog->grab().toImage().pixelColor(p); }
    static QPoint Middle(const QWidget* w) { return w->geometry().center(); }

    CMyDialog* m_dialog = nullptr;
};

void MyDialogTest::init()
{
    m_dialog = new CMyDialog(0);
    m_dialog->resize(560, 400);
    auto* group = new QGroupBox(QStringLiteral("Sports"), m_dialog);
    group->setObjectName(QStringLiteral("group"));
    group->setGeometry(10, 10, 200, 120);
    auto* untitled = new QGroupBox(m_dialog);
    untitled->setObjectName(QStringLiteral("untitled"));
    untitled->setGeometry(10, 140, 200, 60);
    // A list box inside a plain container, as the garment dialogs nest them.
    auto* panel = new QWidget(m_dialog);
    panel->setGeometry(220, 10, 160, 190);
    auto* list = new QListWidget(panel);
    list->setObjectName(QStringLiteral("list"));
    list->setGeometry(0, 0, 160, 190);
    list->addItems({QStringLiteral("Cotton"), QStringLiteral("Wool")});
    auto* edit = new QLineEdit(m_dialog);
    edit->setObjectName(QStringLiteral("edit"));
    edit->setGeometry(10, 220, 200, 26);
    auto* table = new QTableWidget(2, 2, m_dialog);
    table->setObjectName(QStringLiteral("table"));
    table->setGeometry(220, 220, 160, 160);
    auto* pictures = new QListWidget(m_dialog);
    pictures->setObjectName(QStringLiteral("pictures"));
    pictures->setViewMode(QListView::IconMode);
    pictures->setGeometry(390, 10, 160, 190);
    auto* label = new QLabel(QStringLiteral("Fiber list:"), m_dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(390, 220, 160, 60);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void MyDialogTest::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
}

void MyDialogTest::controlsTakeThePageColour_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("offset"); // from the control's middle
    QTest::addColumn<QColor>("colour");
    const QColor white(Qt::white);
    QTest::newRow("group box") << "group" << QPoint(0, 10) << PageColour;
    QTest::newRow("group box without a title") << "untitled" << QPoint(0, 0) << PageColour;
    QTest::newRow("list box, below its items") << "list" << QPoint(0, 60) << PageColour;
    QTest::newRow("label") << "label" << QPoint(60, 20) << PageColour;
    QTest::newRow("edit box stays white") << "edit" << QPoint(60, 0) << white;
    QTest::newRow("table stays white") << "table" << QPoint(50, 60) << white;
    QTest::newRow("picture list stays white") << "pictures" << QPoint(0, 60) << white;
}

void MyDialogTest::controlsTakeThePageColour()
{
    QFETCH(QString, control);
    QFETCH(QPoint, offset);
    QFETCH(QColor, colour);

    const auto* widget = m_dialog->findChild<QWidget*>(control);
    QVERIFY(widget);
    const QPoint p = widget->mapTo(m_dialog, widget->rect().center()) + offset;
    QCOMPARE(ColourAt(p), colour);
    QCOMPARE(ColourAt(QPoint(5, 395)), PageColour); // the dialog itself
}

void MyDialogTest::controlsAddedLaterTakeItToo()
{
    auto* holder = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Works"), holder);
    group->setGeometry(0, 0, 140, 80);
    auto* list = new QListWidget(holder);
    list->setGeometry(0, 90, 140, 80);
    holder->setParent(m_dialog);
    holder->setGeometry(10, 210, 140, 180);
    holder->show();
    QCOMPARE(ColourAt(group->mapTo(m_dialog, group->rect().center())), PageColour);
    QCOMPARE(ColourAt(list->mapTo(m_dialog, list->rect().center())), PageColour);
}

QTEST_MAIN(MyDialogTest)
#include "MyDialogTest.moc"
