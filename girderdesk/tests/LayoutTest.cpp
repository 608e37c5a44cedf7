/*
 * Shows the window in one candidate font after another and measures whether a text or table on it
 * is cut off. The font test prepares the application before it builds the window, then turns to
 * each tab page, hands its tables to expectWholeTable and compares the other texts with the room
 * textRoom gives them. Widths are taken in each widget's own font and need a finished layout, so
 * events are processed after show and after each page change. The other tests check that the first
 * font and Qt's Chinese texts are installed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include "girderdesk/FormFit.h"
#include "girderdesk/Tools.h"
#include "girderdesk/tests/FakePrompter.h"

using namespace Girderdesk;

namespace {

// Each stand-in for the form's font, tried on its own: every one the set-up
// or the README names must leave every table row and text whole.
class FormFont : public ::testing::TestWithParam<const char*> {};

std::string where(const QWidget* w) { return w->objectName().toStdString(); }

// Rows, headers and cell texts inside the viewport, no scroll bar.
void expectWholeTable(const QTableWidget* table)
{
    SCOPED_TRACE(where(table));
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    const QWidget* viewport = table->viewport();
    // Positions are relative to the viewport, so a negative one means the table has scrolled. A
    // row at 90 that is 30 high needs a viewport of at least 120.
    for (int r = 0; r < table->rowCount(); ++r) {
        EXPECT_GE(table->rowViewportPosition(r), 0) << "row " << r;
        EXPECT_LE(table->rowViewportPosition(r) + table->rowHeight(r), viewport->height()) << "row " << r;
    }
    const int margin = table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, table->horizontalHeader());
    for (int c = 0; c < table->columnCount(); ++c) {
        const int left = table->columnViewportPosition(c);
        EXPECT_GE(left, 0) << "column " << c;
        EXPECT_LE(left + table->columnWidth(c), viewport->width()) << "column " << c;
        const QString head = table->horizontalHeaderItem(c)->text();
        // The style keeps its margin on both sides: a text 50 wide with a margin of 4 needs a
        // column of 58.
        EXPECT_LE(QFontMetrics(table->horizontalHeader()->font()).horizontalAdvance(head) + 2 * margin,
                  table->columnWidth(c))
            << head.toStdString();
        for (int r = 0; r < table->rowCount(); ++r) {
            // A cell that was never given an item is null and has no text to measure.
            if (const QTableWidgetItem* item = table->item(r, c)) {
                EXPECT_LE(QFontMetrics(table->font()).horizontalAdvance(item->text()), table->columnWidth(c) - 2 * margin)
                    << item->text().toStdString();
            }
        }
    }
    const QHeaderView* header = table->horizontalHeader();
    EXPECT_LE(QFontMetrics(header->font()).height(), header->height());
    // QRect::bottom is top + height - 1: a header at 0 that is 25 high ends at 24, and the
    // viewport must start at 25, with neither gap nor overlap.
    EXPECT_EQ(header->geometry().bottom() + 1, viewport->geometry().top());
    const QHeaderView* rows = table->verticalHeader();
    for (int r = 0; r < table->rowCount(); ++r)
        EXPECT_LE(QFontMetrics(rows->font()).horizontalAdvance(table->verticalHeaderItem(r)->text()) + 2 * margin,
                  rows->width())
            << r;
}

} // namespace

TEST(FormFonts, TheSetUpInstallsTheFirstStandIn)
{
    EXPECT_TRUE(QFontDatabase().families().contains(formFontSubstitutes().first()))
        << "tools/setup installs the font " << formFontSubstitutes().first().toStdString();
}

TEST_P(FormFont, EveryRowAndTextOfEveryPageIsWhole)
{
    const QString family = QString::fromUtf8(GetParam());
    if (!QFontDatabase().families().contains(family))
        GTEST_SKIP() << GetParam() << " is not installed";
    prepareApplication(family);
    FakePrompter prompter;
    Tools window(&prompter);
    window.show();
    QApplication::processEvents();
    // A font once resolved stays cached: each case needs a process of its own.
    ASSERT_EQ(QFontInfo(window.font()).family(), family);

    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    ASSERT_NE(tabs, nullptr);
    int tables = 0;
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        // The page just turned to gets its layout here, before it is measured.
        QApplication::processEvents();
        for (const QTableWidget* table : tabs->widget(page)->findChildren<QTableWidget*>()) {
            expectWholeTable(table);
            ++tables;
        }
        // Searched from the window rather than the page, so that texts outside the tabs are
        // measured too; isVisible leaves out those on the pages behind.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) {
                EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), textRoom(label))
                    << where(label) << " on page " << page;
            }
        }
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), textRoom(button))
                    << where(button) << " on page " << page;
            }
        }
        // Every item of a choice, and the initial text of every field.
        for (const QComboBox* box : window.findChildren<QComboBox*>()) {
            if (!box->isVisible())
                continue;
            for (int i = 0; i < box->count(); ++i)
                EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->itemText(i)), textRoom(box))
                    << where(box) << " " << box->itemText(i).toStdString();
        }
        for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
            // The edit inside an editable combo box is left out, as the items of its box are
            // measured above.
            if (edit->isVisible() && !qobject_cast<QComboBox*>(edit->parentWidget())) {
                EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(edit->text()), textRoom(edit))
                    << where(edit) << " " << edit->text().toStdString();
            }
        }
    }
    // Without this count a page whose tables were not found would pass with nothing checked.
    EXPECT_EQ(tables, 11);
}

INSTANTIATE_TEST_SUITE_P(StandIns, FormFont,
                         ::testing::Values("WenQuanYi Zen Hei", "Noto Serif CJK SC", "Noto Sans CJK SC"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest wants letters, digits and underscores in a case name, so
                             // the spaces go: "Noto Serif CJK SC" becomes NotoSerifCJKSC.
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

// tools/setup installs Qt's Chinese texts; the program loads them, so the
// buttons of the file dialogs speak the form's language.
TEST(FormTexts, QtsOwnButtonsAreChinese)
{
    // Stops here where the texts are missing, since translate would then just return the English
    // source.
    ASSERT_TRUE(installQtTranslations()) << "tools/setup installs qttranslations5-l10n";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("取消"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("打开(&O)"));
}
