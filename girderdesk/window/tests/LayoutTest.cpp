#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>

#include "girderdesk/window/FormFit.h"
#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"
#include "girderdesk/window/tests/TestApplication.h"

using namespace Girderdesk;

namespace {

// Each stand-in for the form's font, tried on its own: every one the set-up
// or the README names must leave every table row and text whole. The window
// is shown with that font.
class FormFont : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        const QString family = QString::fromUtf8(GetParam());
        if (!QFontDatabase().families().contains(family))
            GTEST_SKIP() << GetParam() << " is not installed";
        prepareApplication(family);
        form = std::make_unique<Tools>(&prompter);
        form->show();
        QApplication::processEvents();
        // A font once resolved stays cached: each case needs a process of its own.
        ASSERT_EQ(QFontInfo(form->font()).family(), family);
    }

    FakePrompter prompter;
    std::unique_ptr<Tools> form;
};

std::string where(const QWidget* w) { return w->objectName().toStdString(); }

// Rows, headers and cell texts inside the viewport, no scroll bar.
void expectWholeTable(const QTableWidget* table)
{
    SCOPED_TRACE(where(table));
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    const QWidget* viewport = table->viewport();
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
        EXPECT_LE(QFontMetrics(table->horizontalHeader()->font()).horizontalAdvance(head) + 2 * margin,
                  table->columnWidth(c))
            << head.toStdString();
        for (int r = 0; r < table->rowCount(); ++r) {
            if (const QTableWidgetItem* item = table->item(r, c)) {
                EXPECT_LE(textWidth(table->font(), item->text()), cellTextRoom(table, c))
                    << item->text().toStdString();
            }
        }
    }
    const QHeaderView* header = table->horizontalHeader();
    EXPECT_LE(QFontMetrics(header->font()).height(), header->height());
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
    Tools& window = *form;
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    ASSERT_NE(tabs, nullptr);
    int tables = 0;
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        for (const QTableWidget* table : tabs->widget(page)->findChildren<QTableWidget*>()) {
            expectWholeTable(table);
            ++tables;
        }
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
            if (edit->isVisible() && !qobject_cast<QComboBox*>(edit->parentWidget())) {
                EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(edit->text()), textRoom(edit))
                    << where(edit) << " " << edit->text().toStdString();
            }
        }
    }
    EXPECT_EQ(tables, 11);
}

// The results the stiffness computation writes are whole too: the
// rectangular bearings of the initial form (written by gathering the form
// while their page has not been shown yet), the same bearings round (four
// decimals), and a bearing far stiffer than any real one.
TEST_P(FormFont, StiffnessResultsAreWhole)
{
    Tools& window = *form;
    auto* support = window.findChild<QTableWidget*>(QStringLiteral("support"));
    auto* results = window.findChild<QTableWidget*>(QStringLiteral("showStiffness"));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("calStiffness"));
    const struct {
        const char* what;
        std::vector<std::vector<const char*>> rows;
        std::vector<const char*> shown; // some of the results
    } cases[] = {
        {"initial", {}, {"1326739.9", "1517171.9", "3664.2"}},
        {"round",
         {{"1", "1", "400", "500", "86", "60", "11"}, {"1", "1", "600", "600", "130", "95", "15"}},
         {"696849.1868", "1191584.0067", "2877.8642"}},
        {"huge",
         {{"1", "900", "9000", "9000", "10", "20", "75"}, {"1", "900", "9000", "9000", "10", "20", "75"}},
         {"2856418114.7519", "6344688260.9019"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            for (std::size_t col = 0; col < c.rows[r].size(); ++col)
                support->item(static_cast<int>(r), static_cast<int>(col))->setText(QString::fromUtf8(c.rows[r][col]));
        if (c.rows.empty()) {
            window.get_labletext();
            window.findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(2);
        } else {
            button->click();
        }
        QApplication::processEvents();
        QStringList texts;
        for (int r = 0; r < results->rowCount(); ++r)
            for (int col = 0; col < results->columnCount(); ++col)
                texts << results->item(r, col)->text();
        for (const char* value : c.shown)
            EXPECT_TRUE(texts.contains(QLatin1String(value))) << value;
        expectWholeTable(results);
    }
}

INSTANTIATE_TEST_SUITE_P(StandIns, FormFont,
                         ::testing::Values("WenQuanYi Zen Hei", "Noto Serif CJK SC", "Noto Sans CJK SC"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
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
    ASSERT_TRUE(installQtTranslations()) << "tools/setup installs qttranslations5-l10n";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("取消"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("打开(&O)"));
}

// Started as the tool on a desktop that scales (QT_SCALE_FACTOR) or only
// raises the fonts' dpi with Qt's scaling off (Xft.dpi or QT_FONT_DPI with
// QT_AUTO_SCREEN_SCALE_FACTOR=0, as desktops that force a font dpi run), Qt
// scales the form with its fonts: every screen draws them at the dpi the
// form was drawn for, so that every text is whole as at 100 % (ctest runs
// the form tests so, girderdesk/CMakeLists.txt).
TEST(FontDpi, TheFormScalesWithItsFonts)
{
    if (!startedAsTheTool)
        GTEST_SKIP() << "needs --start-as-the-tool";
    for (const QScreen* screen : QGuiApplication::screens()) {
        EXPECT_NEAR(screen->logicalDotsPerInch(), 96, 0.01) << screen->name().toStdString();
        // The form grew by the dpi it was asked to draw its fonts at.
        if (const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI")) {
            EXPECT_NEAR(screen->devicePixelRatio(), dpi / 96.0, 0.01);
        }
    }
}
