#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"

namespace {

using Names = std::vector<std::string>;

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
}

// The widget that has the focus, a cell editor counting as its table.
std::string focused()
{
    QWidget* w = QApplication::focusWidget();
    while (w && !qobject_cast<QTableWidget*>(w) && w->parentWidget()
           && qobject_cast<QTableWidget*>(w->parentWidget()->parentWidget()))
        w = w->parentWidget()->parentWidget();
    if (w && qobject_cast<QTabWidget*>(w->parentWidget()) && w->objectName() == QStringLiteral("qt_tabwidget_tabbar"))
        w = w->parentWidget();
    return w ? w->objectName().toStdString() : "";
}

// The widgets Tab (or Shift+Tab) visits from the focused one until it comes
// back, each once, with the number of presses spent in each.
Names walk(bool forward, std::vector<int>* presses = nullptr)
{
    Names seen{focused()};
    for (int i = 0; i < 2000; ++i) {
        if (forward)
            press(Qt::Key_Tab);
        else
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        const std::string now = focused();
        if (now == seen.front() && now != seen.back())
            return seen;
        if (now != seen.back()) {
            seen.push_back(now);
            if (presses)
                presses->push_back(1);
        } else if (presses && !presses->empty()) {
            ++presses->back();
        }
    }
    std::string tail;
    for (std::size_t k = seen.size() > 12 ? seen.size() - 12 : 0; k < seen.size(); ++k)
        tail += seen[k] + " ";
    ADD_FAILURE() << "the focus never came back, last: " << tail;
    return seen;
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    QWidget* widget(const char* name) { return window.findChild<QWidget*>(QString::fromLatin1(name)); }

    FakePrompter prompter;
    Tools window{&prompter};
};

const Names top = {"input_name", "select_sectiontype", "select_yansuan", "select_guifan", "button_save",
                   "button_open", "button_run", "tabWidget"};

Names withTop(const Names& page)
{
    Names all = top;
    all.insert(all.end(), page.begin(), page.end());
    return all;
}

} // namespace

// Top bar first, then the page shown, top to bottom and left to right (the
// basic construction page left half first); Tab crosses every table cell by
// cell and leaves it after the last one, Shift+Tab the same way back.
TEST_F(Keyboard, TabFollowsTheFormAndLeavesTables)
{
    const Names gouzao = {"input_H",     "input_L1",   "input_L2",   "input_L3",    "input_L4",   "input_s1",
                          "input_e1",    "input_e2",   "input_wideD", "input_DHLD", "input_DHLH", "input_ZHLD",
                          "input_ZHLH",  "input_XNHLD", "steel_gj",  "steel_zj",    "input_B0",   "input_B1",
                          "input_B2",    "input_Bs",   "input_BxL",  "input_BxR",   "input_Bf1",  "input_Bf2",
                          "input_T1",    "input_T2",   "input_H1",   "input_H2",    "input_H3",   "input_H4",
                          "input_T3",    "input_K",    "steel_hlgj", "steel_hlzj"};
    widget("input_name")->setFocus();
    QApplication::processEvents();
    std::vector<int> presses;
    EXPECT_EQ(walk(true, &presses), withTop(gouzao));
    // A table takes one press per cell.
    ASSERT_EQ(presses.size(), withTop(gouzao).size() - 1);
    EXPECT_EQ(presses[top.size() + 13], 6); // steel_gj: 2 × 3 cells

    Names back = withTop(gouzao);
    std::reverse(back.begin() + 1, back.end());
    EXPECT_EQ(walk(false), back);

    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    tabs->setCurrentIndex(1);
    widget("input_name")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(walk(true), withTop({"tenden_sw", "tenden_t", "tenden_pw"}));
    tabs->setCurrentIndex(2);
    widget("input_name")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(walk(true),
              withTop({"select_support", "support", "calStiffness", "showStiffness", "shigong", "yunying"}));
}

// Tab while a cell is being edited keeps the typed text and, at the last
// cell, leaves the table.
TEST_F(Keyboard, TabOutOfTheLastCellsEditor)
{
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("steel_zj"));
    table->setFocus();
    table->setCurrentCell(1, 2);
    table->editItem(table->item(1, 2));
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("0.09"));
    press(Qt::Key_Tab);
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("0.09"));
    EXPECT_EQ(focused(), "input_B0");

    table->setFocus();
    table->setCurrentCell(0, 0);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "steel_gj");
}

// Enter and the keypad's Enter press the focused button once, as Space does;
// in a field they run nothing.
TEST_F(Keyboard, EnterPressesTheFocusedButton)
{
    auto* results = window.findChild<QTableWidget*>(QStringLiteral("showStiffness"));
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& enter : enters) {
        SCOPED_TRACE(enter.key);
        // The dialog each button asks for first (cancelled).
        for (const char* button : {"button_run", "button_save", "button_open"}) {
            SCOPED_TRACE(button);
            prompter.calls.clear();
            widget(button)->setFocus();
            QApplication::processEvents();
            press(enter.key, enter.modifiers);
            ASSERT_EQ(prompter.calls.size(), 1u);
            EXPECT_NE(prompter.calls[0].kind, "warning");
        }
        window.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(2);
        results->item(0, 2)->setText(QStringLiteral("0"));
        widget("calStiffness")->setFocus();
        QApplication::processEvents();
        press(enter.key, enter.modifiers);
        EXPECT_EQ(results->item(0, 2)->text(), QStringLiteral("1326739.9"));

        prompter.calls.clear();
        widget("input_name")->setFocus();
        QApplication::processEvents();
        press(enter.key, enter.modifiers);
        EXPECT_TRUE(prompter.calls.empty());
        window.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(0);
    }
}
