#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTimer>
#include <QWindow>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"
#include "girderdesk/window/tests/SmallWindow.h"
#include "girderdesk/common/tests/Fixtures.h"

using namespace Girderdesk;

namespace {

// The form on a screen: a 1920 × 1080 screen at 150 % leaves 1280 × 693
// (logical pixels) above its task bar; a window frame with a title bar.
const QRect smallScreen(0, 0, 1280, 693);
const QRect largeScreen(0, 0, 1920, 1040);
const QMargins frame(1, 30, 1, 1);

// The scroll area the form sits in: the window's central widget.
QScrollArea* scrollAreaOf(Tools& window) { return qobject_cast<QScrollArea*>(window.centralWidget()); }

class Screen : public ::testing::Test {
protected:
    template <class W>
    W* find(const char* name)
    {
        W* widget = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QScrollArea* area() { return scrollAreaOf(window); }
    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }

    FakePrompter prompter;
    Tools window{&prompter};
};

} // namespace

// The form is the scroll area's widget, at its own size and places; on a
// screen that holds it nothing changes and nothing scrolls.
TEST_F(Screen, ALargeScreenShowsTheFormAsItIs)
{
    ASSERT_NE(area(), nullptr);
    QWidget* form = find<QWidget>("centralwidget");
    EXPECT_EQ(area()->widget(), form);
    EXPECT_EQ(area()->frameShape(), QFrame::NoFrame);
    EXPECT_FALSE(fitToScreen(&window, largeScreen, frame));
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_EQ(window.minimumSize(), QSize(1280, 720));
    EXPECT_EQ(window.maximumSize(), QSize(1920, 1080));
    show();
    EXPECT_EQ(form->size(), QSize(1280, 720));
    EXPECT_FALSE(area()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area()->verticalScrollBar()->isVisible());
    EXPECT_EQ(find<QWidget>("tabWidget")->geometry(), QRect(10, 60, 1261, 651));
}

// Where the scaled form is larger than the screen's free area, the window
// fits that area with its frame, and the form keeps its size and scrolls.
TEST_F(Screen, ASmallScreenScrollsTheForm)
{
    EXPECT_TRUE(fitToScreen(&window, smallScreen, frame));
    const QSize room = smallScreen.size().shrunkBy(frame);
    EXPECT_LE(window.width(), room.width());
    EXPECT_LE(window.height(), room.height());
    EXPECT_LE(window.minimumWidth(), room.width());
    EXPECT_LE(window.minimumHeight(), room.height());
    // The client area is placed, the frame around it in the area.
    EXPECT_TRUE(smallScreen.contains(window.geometry().marginsAdded(frame)));
    show();
    QWidget* form = find<QWidget>("centralwidget");
    EXPECT_EQ(form->size(), QSize(1280, 720));
    EXPECT_EQ(find<QWidget>("tabWidget")->geometry(), QRect(10, 60, 1261, 651));
    QScrollBar* down = area()->verticalScrollBar();
    ASSERT_TRUE(down->isVisible());
    // Scrolled to the end, the bottom right corner of the form is in view.
    down->setValue(down->maximum());
    area()->horizontalScrollBar()->setValue(area()->horizontalScrollBar()->maximum());
    QWidget* tabs = find<QWidget>("tabWidget");
    const QPoint corner = tabs->mapTo(area()->viewport(), QPoint(tabs->width() - 1, tabs->height() - 1));
    EXPECT_TRUE(area()->viewport()->rect().contains(corner));

    // The offscreen screen (800 × 600) is a small screen too.
    Tools other(&prompter);
    showOnScreen(&other);
    QApplication::processEvents();
    EXPECT_TRUE(other.screen()->availableGeometry().contains(other.frameGeometry()));
    EXPECT_EQ(other.findChild<QWidget*>(QStringLiteral("centralwidget"))->size(), QSize(1280, 720));
}

// The window that fits a small screen is placed by its client area: where
// the desktop restores it from maximized, its frame and title bar lie inside
// the free area, also when the native window exists before it is placed (as
// showOnScreen makes it, to learn the frame).
TEST(ScreenFit, TheRestoredWindowFitsWithItsFrame)
{
    FakePrompter prompter;
    const struct {
        const char* what;
        QRect available;
        QMargins frame;
    } screens[] = {
        {"1920 x 1080 at 150 %", smallScreen, frame},
        {"1366 x 768 at 150 % under openbox", QRect(0, 0, 911, 512), QMargins(0, 13, 0, 0)},
        {"1280 x 720 at 175 %, a task bar on top", QRect(0, 24, 731, 387), QMargins(2, 18, 2, 2)},
    };
    for (const auto& s : screens) {
        for (const bool created : {false, true}) {
            SCOPED_TRACE(std::string(s.what) + (created ? ", created first" : ""));
            Tools window(&prompter);
            if (created)
                window.winId();
            ASSERT_TRUE(fitToScreen(&window, s.available, s.frame));
            const QRect client = window.geometry();
            EXPECT_TRUE(s.available.contains(client.marginsAdded(s.frame)))
                << client.x() << "," << client.y() << " " << client.width() << "x" << client.height();
            // Nothing smaller than it needs to be.
            EXPECT_EQ(client.marginsAdded(s.frame).topLeft(), s.available.topLeft());
        }
    }
}

// A window fitted again to each screen it is given: a smaller one shrinks
// its minimum size and the window to the room, moving it only as far as its
// frame must to lie in the area; a screen that holds the form gives the form
// its minimum size back, and the window grows to it; maximized, the window
// only loses the minimum size that would keep the desktop from sizing it,
// and has it back restored.
TEST(ScreenFit, EachScreenTheWindowIsGivenFitsItAgain)
{
    FakePrompter prompter;
    Tools window(&prompter);
    // Qt places a window to the native pixel: at 175 % a logical pixel
    // more or less.
    const auto near = [&window](const QRect& expected) -> ::testing::AssertionResult {
        const QRect g = window.geometry();
        const int slack = window.devicePixelRatioF() == 1 ? 0 : 1;
        if (qAbs(g.left() - expected.left()) <= slack && qAbs(g.top() - expected.top()) <= slack
            && qAbs(g.right() - expected.right()) <= slack && qAbs(g.bottom() - expected.bottom()) <= slack)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    };
    // The room for the client area, as the window's scale rounds it.
    const auto roomIn = [&](const QRect& area) {
        return area.size().shrunkBy(frame + pixelOverhang(area.size(), window.devicePixelRatioF()));
    };
    const QRect second(1920, 0, 1024, 768);
    window.move(1930, 40);
    EXPECT_TRUE(fitToScreen(&window, second, frame));
    const QSize room = roomIn(second);
    ASSERT_GE(room.height(), 720);
    EXPECT_EQ(window.minimumSize(), QSize(room.width(), 720));
    EXPECT_TRUE(near(QRect(QPoint(1921, 40), QSize(room.width(), 720))));

    // Smaller still, the window moves only as far as it must.
    const QRect half(1920, 0, 700, 450);
    EXPECT_TRUE(fitToScreen(&window, half, frame));
    EXPECT_TRUE(near(QRect(QPoint(1921, 30), roomIn(half))));
    EXPECT_EQ(window.minimumSize(), roomIn(half));
    EXPECT_TRUE(fitToScreen(&window, second, frame));
    EXPECT_EQ(window.minimumSize(), QSize(room.width(), 720));
    EXPECT_TRUE(near(QRect(QPoint(1921, 30), QSize(room.width(), 720))));

    EXPECT_FALSE(fitToScreen(&window, largeScreen, frame));
    EXPECT_EQ(window.minimumSize(), QSize(1280, 720));
    EXPECT_EQ(window.size(), QSize(1280, 720));

    window.setWindowState(Qt::WindowMaximized);
    const QRect before = window.geometry();
    EXPECT_TRUE(fitToScreen(&window, smallScreen, frame));
    EXPECT_EQ(window.minimumSize(), roomIn(smallScreen));
    EXPECT_EQ(window.geometry(), before);
    // It asks the desktop for nothing while it fills the screen, not even
    // by its limits (openbox places a maximized window again, at times on
    // another monitor): the form's size comes back restored.
    EXPECT_FALSE(fitToScreen(&window, largeScreen, frame));
    EXPECT_EQ(window.minimumSize(), roomIn(smallScreen));
    EXPECT_EQ(window.geometry(), before);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(fitToScreen(&window, largeScreen, frame));
    EXPECT_EQ(window.minimumSize(), QSize(1280, 720));
}

// Logical pixels that Qt's rounding may put past a fitted window's native
// pixels at a fractional scale are kept free, so that the scroll bars stand
// whole at its right and bottom edges: 1366 pixels at 150 % and 175 % round
// to one logical pixel more than they hold.
TEST(ScreenFit, NoLogicalPixelFallsPastTheScreen)
{
    const struct {
        int logical;
        qreal scale;
        int overhang;
    } cases[] = {
        {911, 1.5, 1},  // 1366 / 1.5 = 910.67
        {910, 1.5, 0},  // 1365 pixels
        {781, 1.75, 1}, // 1366 / 1.75 = 780.57
        {1093, 1.25, 0}, // a quarter pixel is no pixel
        {1280, 1.0, 0},
        {1280, 100.0 / 96, 0},
        {512, 1.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.logical) + " at " + std::to_string(c.scale));
        const QMargins overhang = pixelOverhang(QSize(c.logical, c.logical), c.scale);
        EXPECT_EQ(overhang, QMargins(0, 0, c.overhang, c.overhang));
    }
}

// A field or cell that takes the focus is scrolled into view: from an error
// message, and from Tab, also where Tab leaves a table.
TEST(ScreenFocus, TheFocusIsScrolledIntoView)
{
    FakePrompter prompter;
    const auto inView = [](QScrollArea* area) -> ::testing::AssertionResult {
        QWidget* w = QApplication::focusWidget();
        if (!w)
            return ::testing::AssertionFailure() << "no focus";
        QRect rect = w->rect();
        const QWidget* of = w;
        if (auto* table = qobject_cast<QTableWidget*>(w); table && table->currentIndex().isValid()) {
            rect = table->visualRect(table->currentIndex());
            of = table->viewport();
        }
        const QRect shown(of->mapTo(area->viewport(), rect.topLeft()), rect.size());
        if (area->viewport()->rect().contains(shown))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << w->objectName().toStdString() << " shown at " << shown.x() << ","
                                             << shown.y() << " outside " << area->viewport()->width() << "x"
                                             << area->viewport()->height();
    };

    const struct {
        const char* what;
        const char* widget;
        bool topLeft; // else at the bottom or right of the form
        void (*change)(Tools&);
    } errors[] = {
        {"bottom right cell", "steel_hlzj", false,
         [](Tools& w) { w.findChild<QTableWidget*>(QStringLiteral("steel_hlzj"))->item(1, 0)->setText(QStringLiteral("2.8")); }},
        {"top left field", "input_name", true,
         [](Tools& w) { w.findChild<QLineEdit*>(QStringLiteral("input_name"))->setText(QString::fromUtf8("示例😀")); }},
        {"cell of another page", "yunying", false,
         [](Tools& w) { w.findChild<QTableWidget*>(QStringLiteral("yunying"))->item(0, 6)->setText(QStringLiteral("x")); }},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.what);
        const auto window = smallWindow(prompter);
        auto* area = scrollAreaOf(*window);
        ASSERT_NE(area, nullptr);
        // Scrolled away from the widget first.
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->setValue(e.topLeft ? bar->maximum() : 0);
        e.change(*window);
        prompter.calls.clear();
        prompter.paths = {QString::fromStdString(sample("bridge_2girder_2span.dxf"))};
        window->findChild<QPushButton*>(QStringLiteral("button_run"))->click();
        QApplication::processEvents();
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.calls[0].kind, "warning");
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), e.widget);
        EXPECT_TRUE(inView(area));
    }

    // Tab through the first page, field by field and cell by cell, and
    // back: each stop is in view.
    const auto window = smallWindow(prompter);
    auto* area = scrollAreaOf(*window);
    window->findChild<QWidget*>(QStringLiteral("input_name"))->setFocus();
    QApplication::processEvents();
    for (int i = 0; i < 160; ++i) {
        const bool back = i >= 80;
        QKeyEvent key(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &key);
        QApplication::processEvents();
        EXPECT_TRUE(inView(area)) << "press " << i;
    }
}

// A press on a widget that is partly in view leaves the form where it is, so
// that the click lands where it was aimed: the button opens its dialog, the
// double click edits the cell.
TEST(ScreenMouse, APressNeverScrollsTheForm)
{
    FakePrompter prompter;
    const auto small = smallWindow(prompter);
    Tools& window = *small;
    auto* area = scrollAreaOf(window);
    ASSERT_NE(area, nullptr);
    QWidget* viewport = area->viewport();
    const auto scrolled = [&] { return QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()); };

    // 打开 with its left 12 pixels in view at the right edge.
    auto* open = window.findChild<QPushButton*>(QStringLiteral("button_open"));
    area->horizontalScrollBar()->setValue(open->mapTo(area->widget(), QPoint(0, 0)).x() + 12 - viewport->width());
    area->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QPoint before = scrolled();
    const QPoint sliver(6, open->height() / 2);
    ASSERT_TRUE(viewport->rect().contains(open->mapTo(viewport, sliver)));
    sendMouse(open, QEvent::MouseButtonPress, sliver);
    EXPECT_EQ(scrolled(), before);
    sendMouse(open, QEvent::MouseButtonRelease, sliver);
    EXPECT_EQ(scrolled(), before);
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.calls[0].caption, QString::fromUtf8("选择txt文件"));

    // A cell of 纵梁纵筋 with its top 8 pixels in view at the bottom edge.
    auto* bars = window.findChild<QTableWidget*>(QStringLiteral("steel_zj"));
    const QRect cell = bars->visualRect(bars->model()->index(1, 0));
    const QPoint top = bars->viewport()->mapTo(area->widget(), cell.topLeft());
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(top.y() + 8 - viewport->height());
    QApplication::processEvents();
    const QPoint shown = scrolled();
    const QPoint inCell = cell.topLeft() + QPoint(10, 4);
    ASSERT_TRUE(viewport->rect().contains(bars->viewport()->mapTo(viewport, inCell)));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonRelease}) {
        sendMouse(bars->viewport(), type, inCell);
        EXPECT_EQ(scrolled(), shown) << type;
    }
    EXPECT_EQ(bars->currentRow(), 1);
    // Its editor has the focus.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(bars->isAncestorOf(editor));

    // The keyboard still brings its widget into view.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor, &escape);
    window.findChild<QWidget*>(QStringLiteral("input_XNHLD"))->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_NE(scrolled(), shown);
}

// A field that the keyboard reaches comes into view with its label, whether
// the label stands beside it (the top bar, the virtual widths) or above it
// (the grids of the pages), from wherever the form was scrolled.
TEST(ScreenFocus, TheFieldsLabelComesIntoViewWithIt)
{
    FakePrompter prompter;
    const auto small = smallWindow(prompter);
    Tools& window = *small;
    auto* area = scrollAreaOf(window);
    ASSERT_NE(area, nullptr);
    const auto inView = [&](const char* name) {
        const QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(name));
        const QRect shown(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return area->viewport()->rect().contains(shown);
    };
    const struct {
        const char* field;
        const char* label;
    } pairs[] = {{"input_name", "projectname"}, {"select_guifan", "guifan"}, {"input_L1", "showL1"},
                 {"input_e2", "showe2"},        {"input_B0", "showB0"},      {"input_H4", "showH4"},
                 {"input_XNHLD", "show3_5"}};
    for (const auto& p : pairs) {
        for (const bool fromEnd : {true, false}) {
            SCOPED_TRACE(std::string(p.field) + (fromEnd ? " from the end" : " from the start"));
            // Something else has the focus, and the form is scrolled away.
            window.findChild<QWidget*>(QStringLiteral("button_run"))->setFocus(Qt::MouseFocusReason);
            for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                bar->setValue(fromEnd ? bar->maximum() : bar->minimum());
            QApplication::processEvents();
            window.findChild<QWidget*>(QString::fromLatin1(p.field))->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_TRUE(inView(p.field));
            EXPECT_TRUE(inView(p.label));
        }
    }
}

// A table cell that an error names comes into view with its row and column
// headers, as a field comes with its label, from wherever the form was
// scrolled ("x" in 总存梁时间 of 施工阶段 on a 1024 x 768 screen among them).
TEST(ScreenFocus, TheCellsHeadersComeIntoViewWithIt)
{
    FakePrompter prompter;
    const struct {
        const char* table;
        int row;
        int column;
        QRect available;
    } cells[] = {
        {"shigong", 0, 0, QRect(0, 0, 1024, 738)},
        {"yunying", 0, 2, QRect(0, 0, 700, 450)},
        {"steel_hlzj", 1, 1, QRect(0, 0, 700, 450)},
    };
    for (const auto& c : cells) {
        for (const bool fromEnd : {true, false}) {
            SCOPED_TRACE(std::string(c.table) + (fromEnd ? " from the end" : " from the start"));
            Tools window(&prompter);
            fitToScreen(&window, c.available, frame);
            window.show();
            QApplication::setActiveWindow(&window);
            QApplication::processEvents();
            auto* area = scrollAreaOf(window);
            ASSERT_NE(area, nullptr);
            auto* table = window.findChild<QTableWidget*>(QString::fromLatin1(c.table));
            ASSERT_NE(table, nullptr);
            table->item(c.row, c.column)->setText(QStringLiteral("x"));
            for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                bar->setValue(fromEnd ? bar->maximum() : bar->minimum());
            prompter.calls.clear();
            prompter.paths = {QString::fromStdString(sample("bridge_2girder_2span.dxf"))};
            window.findChild<QPushButton*>(QStringLiteral("button_run"))->click();
            QApplication::processEvents();
            ASSERT_EQ(prompter.calls.size(), 1u);
            ASSERT_EQ(QApplication::focusWidget(), table);
            ASSERT_EQ(table->currentRow(), c.row);
            ASSERT_EQ(table->currentColumn(), c.column);
            const auto inView = [area](const QWidget* of, const QRect& rect) {
                return area->viewport()->rect().contains(QRect(of->mapTo(area->viewport(), rect.topLeft()), rect.size()));
            };
            const QHeaderView* rows = table->verticalHeader();
            const QHeaderView* columns = table->horizontalHeader();
            EXPECT_TRUE(inView(table->viewport(), table->visualRect(table->currentIndex())));
            EXPECT_TRUE(inView(rows->viewport(), QRect(0, rows->sectionViewportPosition(c.row), rows->viewport()->width(),
                                                       rows->sectionSize(c.row))));
            EXPECT_TRUE(inView(columns->viewport(), QRect(columns->sectionViewportPosition(c.column), 0,
                                                          columns->sectionSize(c.column), columns->viewport()->height())));
        }
    }
}

// Every file dialog fits the free area of the window's screen with its
// frame, its buttons in view, however small the screen is for it (at 175 % a
// 1280 x 720 screen leaves 731 x 411).
TEST(ScreenFit, FileDialogsFitTheFreeArea)
{
    Tools window;
    window.show();
    QApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    QStringList seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        const QRect frame = dialog->geometry().marginsAdded(windowFrame(dialog));
        const auto* buttons = dialog->findChild<QDialogButtonBox*>();
        const QPushButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
        if (!available.contains(frame))
            seen << QString("%1 at %2,%3 %4x%5 with its frame").arg(dialog->windowTitle()).arg(frame.x()).arg(frame.y())
                        .arg(frame.width()).arg(frame.height());
        else if (!cancel || !available.contains(QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size())))
            seen << dialog->windowTitle() + " without its cancel button in view";
        else
            seen << QStringLiteral("fits");
        dialog->reject();
    });
    timer.start(10);
    DialogPrompter prompter;
    prompter.openFile(&window, QStringLiteral("open"), QDir::currentPath() + "/", QStringLiteral("*.dxf"));
    prompter.saveFile(&window, QStringLiteral("save"), QDir::currentPath() + "/a.json", QStringLiteral("*.json"),
                      QStringLiteral("json"));
    timer.stop();
    EXPECT_EQ(seen.join(QStringLiteral("; ")).toStdString(), "fits; fits")
        << available.width() << "x" << available.height();
}

// On a screen larger than the restored window may be (2000 x 1500 logical
// pixels: the offscreen screen at 40 %, as ctest runs LargeScreen.*), the
// tool starts as drawn; maximized, nothing limits the window's size, so the
// desktop gives it the whole screen, and the form stands at its size in the
// middle; restored, the window and its form are as they were.
TEST(LargeScreen, AMaximizedWindowFillsTheScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (available.width() <= 1920 || available.height() <= 1080)
        GTEST_SKIP() << "needs a screen larger than 1920 x 1080 (GirderdeskDesktop.LargeScreen)";
    FakePrompter prompter;
    Tools window(&prompter);
    showOnScreen(&window);
    QApplication::processEvents();
    auto* area = scrollAreaOf(window);
    ASSERT_NE(area, nullptr);
    QWidget* form = area->widget();
    ASSERT_FALSE(window.isMaximized());
    EXPECT_EQ(window.size(), QSize(1280, 720));

    window.showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(window.windowHandle()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(window.frameGeometry(), available);
    EXPECT_EQ(form->size(), QSize(1280, 720));
    const QSize view = area->viewport()->size();
    EXPECT_EQ(form->mapTo(area->viewport(), QPoint(0, 0)),
              QPoint((view.width() - 1280) / 2, (view.height() - 720) / 2));

    window.showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_EQ(window.windowHandle()->maximumSize(), QSize(1920, 1080));
    window.resize(1600, 900);
    QApplication::processEvents();
    // The form grows with the window, its widgets where they were.
    EXPECT_EQ(form->geometry(), area->viewport()->rect());
    EXPECT_EQ(form->size(), QSize(1600, 900));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("tabWidget"))->geometry(), QRect(10, 60, 1261, 651));
}
