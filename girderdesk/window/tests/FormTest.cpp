/*
 * Checks a freshly built main window widget by widget: geometry, texts, tooltips, combo boxes,
 * tables, pictures and the help page. The fixture builds a new window on a fake prompter for each
 * of its tests and collects what Qt logs during construction, so a test starts from the untouched
 * defaults. Expectations stand in local arrays that a loop walks, looking each widget up by object
 * name. The contrast helpers serve the last test, which builds its own windows because the
 * application palette has to be set before construction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QApplication>
#include <QPalette>

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>

#include "girderdesk/window/Tools.h"
#include "girderdesk/window/tests/FakePrompter.h"

namespace {

// A label's pixmap against a resource picture, in one pixel format.
QImage pixels(const QImage& image)
{
    // QImage comparison fails at once when the formats differ, even where the visible pixels
    // agree, and a picture may change format on its way through a QPixmap. Both sides are
    // therefore brought to the same format first.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Kept outside the fixture because a Qt message handler is a plain function pointer that cannot
// carry an object. SetUp empties it, so no test sees the messages of the window before.
QStringList messages;

// Takes debug output as well as warnings, since the message type is ignored. While this handler is
// installed it does not pass anything on to the previous one, so a message is seen only through
// the list.
void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    messages << text;
}

// The paragraphs of a rich-text tooltip.
QStringList paragraphs(const QString& html)
{
    // Each HTML paragraph becomes a block of the document, and plain text puts a newline between
    // blocks: "<p>a</p><p>b</p>" gives {"a", "b"}. A widget without a tooltip gives one empty
    // string, not an empty list, so it cannot match an expectation that holds text.
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().split(QLatin1Char('\n'));
}

// The window is not shown by the fixture; the tests read the state its constructor leaves.
class Form : public ::testing::Test {
protected:
    void SetUp() override
    {
        messages.clear();
        // The handler is swapped in for the constructor alone and the previous one put back, so
        // that messages from the test bodies are neither collected nor hidden.
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        window = std::make_unique<Tools>(&prompter);
        qInstallMessageHandler(previous);
    }

    // Searches all descendants by name and type, so find<QWidget> accepts any kind of widget while
    // find<QLabel> misses a button of that name. A miss is recorded as a failure but does not end
    // the test, since the fatal ASSERT macros cannot be used in a function that returns a value;
    // the caller gets nullptr.
    template <class W>
    W* find(const char* name)
    {
        W* widget = window->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Declared before the window, which is given its address: members are destroyed in reverse
    // order, so the prompter outlives the window.
    FakePrompter prompter;
    std::unique_ptr<Tools> window;
};

} // namespace

TEST_F(Form, BuildsWithoutWarningsAndRunsNoCommand)
{
    // The collected messages are printed on failure because the handler kept them from the usual
    // output.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    // The fake records every dialog it is asked for, so an empty list shows that building the
    // window opened none.
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(Form, WindowFrame)
{
    EXPECT_EQ(window->objectName(), "mainWindow");
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("装配式梁桥梁格法建模工具forTrussvaneV4"));
    EXPECT_EQ(window->size(), QSize(1280, 720));
    EXPECT_EQ(window->minimumSize(), QSize(1280, 720));
    EXPECT_EQ(window->maximumSize(), QSize(1920, 1080));
    EXPECT_EQ(window->font().family(), QString::fromUtf8("宋体"));
    EXPECT_EQ(window->font().pointSize(), 12);
    EXPECT_TRUE(window->windowIcon().availableSizes().contains(QSize(128, 128)));
    // Looked up as children rather than through menuBar() and statusBar(), because QMainWindow
    // creates the bar when those accessors are called and the check would make what it looks for.
    EXPECT_EQ(window->findChild<QMenuBar*>(), nullptr);
    EXPECT_EQ(window->findChild<QStatusBar*>(), nullptr);
    EXPECT_EQ(window->findChild<QToolBar*>(), nullptr);
    // The central area scrolls where a screen is too small for it.
    auto* area = qobject_cast<QScrollArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->widget(), nullptr);
    EXPECT_EQ(area->widget()->objectName(), "centralwidget");
    EXPECT_EQ(area->widget()->minimumSize(), QSize(1280, 720));

    struct Block {
        const char* name;
        QRect geometry;
    };
    // Each rectangle is relative to the widget's own parent, not to the window, so similar
    // coordinates in two entries do not mean the same place on the screen.
    const Block blocks[] = {
        {"gridLayoutWidget", {10, 10, 821, 41}}, {"button_save", {880, 5, 80, 30}},
        {"button_open", {880, 38, 80, 30}},      {"button_run", {1000, 5, 230, 60}},
        {"show1_10", {975, 63, 275, 20}},        {"tabWidget", {10, 60, 1261, 651}},
        {"tenden_sw", {-1, 240, 1260, 196}},     {"img_tendonsw", {0, 10, 1251, 181}},
        {"label", {490, 210, 351, 25}},          {"label_2", {120, 450, 431, 25}},
        {"tenden_pw", {690, 480, 549, 121}},     {"label_6", {700, 450, 541, 25}},
        {"tenden_t", {10, 480, 621, 121}},       {"shigong", {10, 380, 521, 45}},
        {"yunying", {10, 450, 1051, 45}},        {"support", {690, 120, 551, 71}},
        {"show_6", {750, 30, 141, 20}},          {"select_support", {910, 30, 131, 20}},
        {"show_7", {710, 60, 511, 20}},          {"show_8", {710, 90, 301, 20}},
        {"img_TShapeFront_2", {10, 20, 641, 331}}, {"showStiffness", {690, 270, 551, 71}},
        {"show_9", {840, 240, 341, 20}},         {"calStiffness", {710, 240, 111, 23}},
        {"show_10", {710, 200, 531, 20}},        {"textBrowser", {0, 0, 1255, 631}},
    };
    for (const Block& b : blocks) {
        QWidget* w = find<QWidget>(b.name);
        // A missing widget has already been reported by find, so the loop goes on and one run
        // reports all mismatches.
        if (w) {
            EXPECT_EQ(w->geometry(), b.geometry) << b.name;
        }
    }
    // For these two labels only the size is pinned. The size matters to the pictures as well,
    // whose proportions are compared with it in PicturesAreTheEmbeddedDrawings.
    EXPECT_EQ(find<QLabel>("img_TShapeFront")->size(), QSize(601, 211));
    EXPECT_EQ(find<QLabel>("img_TShapeSection")->size(), QSize(611, 301));
}

TEST_F(Form, TabsArePagesByName)
{
    QTabWidget* tabs = find<QTabWidget>("tabWidget");
    const char* pages[][2] = {{"gouzao", "基本构造"}, {"tendonpage", "钢束"}, {"conpage", "施工及运营信息"}, {"help", "使用说明"}};
    // Fatal, because the loop below asks for pages 0 to 3 and widget() returns nullptr for an
    // index without a page.
    ASSERT_EQ(tabs->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), pages[i][0]);
        EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(pages[i][1]));
    }
    EXPECT_EQ(tabs->currentIndex(), 0);
    // As the user can drag tabs into another order, an index identifies a page only in a new
    // window; the object name stays with the page.
    EXPECT_TRUE(tabs->isMovable());
    EXPECT_FALSE(tabs->tabsClosable());
    EXPECT_TRUE(tabs->usesScrollButtons());
    EXPECT_EQ(tabs->elideMode(), Qt::ElideLeft);
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::North);
}

TEST_F(Form, LabelsFieldsAndButtons)
{
    // Holds the exact class name beside the text, so that a widget swapped for another kind with
    // the same text is still noticed.
    struct Item {
        const char* name;
        const char* className;
        const char* text;
    };
    const Item items[] = {
        {"projectname", "QLabel", "项目名称"}, {"input_name", "QLineEdit", "示例项目"},
        {"sectiontype", "QLabel", "截面类型"}, {"yansaun", "QLabel", "验算类型"}, {"guifan", "QLabel", "规范类型"},
        {"button_run", "QPushButton", "生成TrussvaneV4 json文件"}, {"button_save", "QPushButton", "保存"},
        {"button_open", "QPushButton", "打开"}, {"calStiffness", "QPushButton", "计算支座刚度"},
        {"show1_10", "QLabel", "（读取dxf:主梁、端横梁、中横梁、虚拟横梁图层）"},
        {"showH", "QLabel", "H"}, {"input_H", "QLineEdit", "2.5"},
        {"showL1", "QLabel", "L1"}, {"input_L1", "QLineEdit", "1.56"},
        {"showL2", "QLabel", "L2"}, {"input_L2", "QLineEdit", "8.66"},
        {"showL3", "QLabel", "L3"}, {"input_L3", "QLineEdit", "8.6"},
        {"showL4", "QLabel", "L4"}, {"input_L4", "QLineEdit", "1.7"},
        {"shows1", "QLabel", "现浇连续段半宽"}, {"input_s1", "QLineEdit", "0.4"},
        {"showe1", "QLabel", "端支座距梁端"}, {"input_e1", "QLineEdit", "0.6"},
        {"showe2", "QLabel", "连续墩临时支撑距布孔线"}, {"input_e2", "QLineEdit", "0.65"},
        {"show1", "QLabel", "中支点支承宽度"}, {"input_wideD", "QLineEdit", "0.6"},
        {"show3", "QLabel", "端横隔板宽"}, {"input_DHLD", "QLineEdit", "0.2"},
        {"show3_2", "QLabel", "端横隔板高"}, {"input_DHLH", "QLineEdit", "2.35"},
        {"show3_3", "QLabel", "中横隔板宽"}, {"input_ZHLD", "QLineEdit", "0.2"},
        {"show3_4", "QLabel", "中横隔板高"}, {"input_ZHLH", "QLineEdit", "2.37"},
        {"show3_5", "QLabel", "虚拟横梁宽"}, {"input_XNHLD", "QLineEdit", "3.2"},
        {"showB0", "QLabel", "B0"}, {"input_B0", "QLineEdit", "0.175"},
        {"showB1", "QLabel", "B1"}, {"input_B1", "QLineEdit", "0.875"},
        {"showB2", "QLabel", "B2"}, {"input_B2", "QLineEdit", "0.6"},
        {"showBs", "QLabel", "Bs"}, {"input_Bs", "QLineEdit", "0.3"},
        {"showBxL", "QLabel", "Bx左"}, {"input_BxL", "QLineEdit", "1.2"},
        {"showBxR", "QLabel", "Bx右"}, {"input_BxR", "QLineEdit", "1.2"},
        {"showBf1", "QLabel", "Bf1"}, {"input_Bf1", "QLineEdit", "0.2"},
        {"showBf2", "QLabel", "Bf2"}, {"input_Bf2", "QLineEdit", "0.4"},
        {"showT1", "QLabel", "T1"}, {"input_T1", "QLineEdit", "0.2"},
        {"showT2", "QLabel", "T2"}, {"input_T2", "QLineEdit", "0.25"},
        {"showH1", "QLabel", "H1"}, {"input_H1", "QLineEdit", "0.2"},
        {"showH2", "QLabel", "H2"}, {"input_H2", "QLineEdit", "0.2"},
        {"showH3", "QLabel", "H3"}, {"input_H3", "QLineEdit", "0.1"},
        {"showH4", "QLabel", "H4"}, {"input_H4", "QLineEdit", "0.9"},
        {"showT3", "QLabel", "T3"}, {"input_T3", "QLineEdit", "0"},
        {"showK", "QLabel", "K"}, {"input_K", "QLineEdit", "0"},
        {"show1_2", "QLabel", "纵梁"}, {"show1_3", "QLabel", "箍筋"}, {"show1_4", "QLabel", "纵梁"},
        {"show1_5", "QLabel", "纵筋"}, {"show1_7", "QLabel", "横梁"}, {"show1_9", "QLabel", "箍筋"},
        {"show1_6", "QLabel", "横梁"}, {"show1_8", "QLabel", "纵筋"},
        {"label", "QLabel", "钢束竖弯（数据为空即不设该钢束。单位：m）"},
        {"label_2", "QLabel", "中墩墩顶负弯矩钢束（数据为空即不设该钢束。单位：m）"},
        {"label_6", "QLabel", "钢束平弯（当前版本生成模型时暂未考虑平弯，即此平弯表格目前无效）"},
        {"show_6", "QLabel", "支座刚度计入方式："},
        {"show_7", "QLabel", "缺省值为：Dx、Dy=1e4，Dz=1e7，kN/m；Rx、Ry、Rz=1e3，kN·m/rad。"},
        {"show_8", "QLabel", "或按下表中的支座尺寸自动换算(单位mm)："},
        {"show_9", "QLabel", "上表中的支座刚度计算结果(kN/m、kN·m/rad)："},
        {"show_10", "QLabel", "注：本程序在单跨时采用中支点数据（考虑单跨时两侧均用非滑板支座）。"},
        {"img_TShapeFront", "QLabel", ""}, {"img_TShapeSection", "QLabel", ""}, {"img_tendonsw", "QLabel", ""},
        {"img_TShapeFront_2", "QLabel", ""},
    };
    for (const Item& item : items) {
        QWidget* w = find<QWidget>(item.name);
        if (!w)
            continue;
        // Compares the name of the object's own class, so a subclass with its own Q_OBJECT fails
        // here although the qobject_cast calls below would accept it.
        EXPECT_STREQ(w->metaObject()->className(), item.className) << item.name;
        // Stays empty for a class other than the three below. The picture labels come out empty
        // too, since a QLabel showing a pixmap has no text, and that is why their entries expect
        // "".
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            text = e->text();
        else if (auto* b = qobject_cast<QPushButton*>(w))
            text = b->text();
        EXPECT_EQ(text, QString::fromUtf8(item.text)) << item.name;
    }
    // The comparison is for the whole alignment value, so horizontal centring without vertical
    // centring fails.
    for (const char* name : {"showH", "showK", "show3", "showe2"})
        EXPECT_EQ(find<QLabel>(name)->alignment(), Qt::AlignCenter) << name;
    EXPECT_EQ(find<QLineEdit>("input_XNHLD")->width(), 320);
    EXPECT_EQ(find<QLineEdit>("input_name")->width(), 140);
    EXPECT_EQ(find<QPushButton>("button_run")->font().pointSize(), 14);
    EXPECT_TRUE(find<QPushButton>("button_run")->font().bold());
    EXPECT_TRUE(find<QPushButton>("button_save")->font().bold());
    EXPECT_TRUE(find<QPushButton>("button_open")->acceptDrops());
    EXPECT_EQ(find<QLineEdit>("input_H")->font().pointSize(), 11);
    EXPECT_EQ(find<QLabel>("show_10")->font().pointSize(), 10);
}

TEST_F(Form, Tooltips)
{
    struct Tip {
        const char* name;
        // One entry for each paragraph in display order, without markup. Changing the fonts or
        // colours of a tooltip leaves the test passing; splitting or joining its paragraphs does
        // not.
        std::vector<const char*> paragraphs;
    };
    const Tip tips[] = {
        {"input_name", {"允许的填写内容：", "汉字、字母、数字", "例：test 测试 test1", "数字不能为首位"}},
        {"button_run",
         {"1.弹出框中选择dxf文件，读取轴线；", "2.随后生成TrussvaneV4的脚本文件，即json文件；",
          "3.Trussvane中点击打开，文件类型选择json即可打开生成模型。"}},
        {"input_H", {"单位 m"}},
        {"input_e2", {"中支点临时支撑距布孔线距离", "只填一个值，前后相同。单位 m"}},
        {"input_wideD", {"用于负弯矩折减，填0则不折减", "单位 m"}},
        {"input_ZHLH", {"中横隔板的竖向高度，单位 m"}},
        {"input_XNHLD",
         {"虚拟横梁的纵向宽度，单位 m（高度自动同湿接缝厚度，即顶板厚）。",
          "若多种宽度的虚拟横梁，请填入多个宽度，以英文逗号隔开，如：2.2,3,2.5。",
          "最多支持26种不同宽度的虚拟横梁，dxf内图层请按\u201d虚拟横梁A、虚拟横梁B\u201d依次对应命名。",
          "若只有一种虚拟横梁尺寸，请将图层命名为 虚拟横梁A。"}},
        {"input_Bs", {"湿接缝半宽标准值，单位 m"}},
        {"input_BxR", {"右边梁的标准悬臂长度", "单位 m"}},
        {"input_H3", {"梁端无马蹄时，可设H3=0.005，即一个非常小的值", "单位 m"}},
        {"input_T3", {"此参数对T梁无效。单位 m"}},
        {"input_K", {"小箱梁腹板斜率，此参数对T梁无效。"}},
        {"steel_gj", {"加密段自动对应上图中的L1+L2及L3+L4、标准段为剩余区域。", "注意间距单位为m。"}},
        {"steel_hlzj",
         {"本程序只考虑了顶板顶层和底板底层的纵筋。", "中心保护层为钢筋中心至混凝土边缘的距离，即净保护层+1/2钢筋外径，单位m。"}},
        {"steel_hlgj",
         {"横梁箍筋仅考虑按均布间距布置的情况（较粗略）。", "端横梁与中横梁钢筋相同（粗略考虑）。", "注意间距单位为m。"}},
        {"tenden_sw",
         {"“边边、边中、中边、中中”依次对应“边跨边梁、边跨中梁、中跨边梁、中跨中梁”中各钢束的束数。",
          "“断面中心距”输入一个数表述一束，可输入多个，用英文逗号隔开，如： -0.17,0.17 "}},
        {"tenden_t",
         {"断面总束数：一个墩墩顶的T1总数量，不考虑其横向布置位置，默认都布置在梁体中心。",
          "如有两束15.2-5的T1，即填入钢束股数为5，断面总束数为2。也可填10股、1束。"}},
        {"tenden_pw", {"当前程序版本生成模型时暂未考虑平弯，即此平弯表格目前无效。", "后续视使用需求决定是否添加平弯功能。"}},
        {"support",
         {"所有参数均可在板式橡胶支座规范附录B中查到。", "是否圆形：0表示矩形，1表示圆形支座。",
          "la，lb分别为顺、横桥向支座宽度。圆形支座时直径d输入在la格子内。", "te为支座橡胶层总厚度，t1为单层橡胶厚度。"}},
        {"select_support", {"目前仅支持板式橡胶支座刚度换算。"}},
        {"showStiffness", {"单跨即简支梁时，本程序采用中支点的弹性系数，所以单跨时请在中支点输入支座尺寸。"}},
        {"button_save", {"将界面上填写的所有数据（除dxf）外存为txt文件。"}},
        {"button_open", {"读取txt文件，并将txt文件中的数据（除dxf外）更新到界面上。"}},
    };
    for (const Tip& tip : tips) {
        QWidget* w = find<QWidget>(tip.name);
        if (!w)
            continue;
        QStringList expected;
        for (const char* p : tip.paragraphs)
            expected << QString::fromUtf8(p);
        // The match is exact down to spaces: the second paragraph of tenden_sw ends in a blank,
        // and dropping it on either side fails.
        EXPECT_EQ(paragraphs(w->toolTip()), expected) << tip.name;
    }
    // For these two tables only the number of paragraphs is pinned, not their wording.
    EXPECT_EQ(paragraphs(find<QWidget>("yunying")->toolTip()).size(), 4);
    EXPECT_EQ(paragraphs(find<QWidget>("shigong")->toolTip()).size(), 2);
}

TEST_F(Form, ComboBoxes)
{
    struct Combo {
        const char* name;
        std::vector<const char*> items;
    };
    // The order of the items is part of the check, as is the first one being selected at the
    // start.
    const Combo combos[] = {
        {"select_sectiontype", {"T梁", "小箱梁"}},
        {"select_yansuan", {"预制A类预应力梁", "预制全预应力梁", "钢筋砼梁", "预制B类预应力梁"}},
        {"select_guifan", {"2018公路规范", "2015公路规范", "2018城市规范"}},
        {"select_support", {"下方表格计算", "采用缺省值"}},
    };
    for (const Combo& c : combos) {
        QComboBox* box = find<QComboBox>(c.name);
        ASSERT_NE(box, nullptr);
        // Fatal, because the loop below runs over the box's own count and would read past the end
        // of the expected items if the box held more.
        ASSERT_EQ(box->count(), static_cast<int>(c.items.size())) << c.name;
        for (int i = 0; i < box->count(); ++i)
            EXPECT_EQ(box->itemText(i), QString::fromUtf8(c.items[static_cast<std::size_t>(i)])) << c.name;
        EXPECT_EQ(box->currentIndex(), 0) << c.name;
        EXPECT_FALSE(box->isEditable()) << c.name;
        EXPECT_EQ(box->validator(), nullptr) << c.name;
    }
    // Covers every line edit below the window, including ones not listed in these tests. Without a
    // validator a field takes any text, such as the "2.2,3,2.5" that the tooltip of input_XNHLD
    // asks for, which a plain number validator would refuse.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        EXPECT_EQ(edit->validator(), nullptr) << edit->objectName().toStdString();
}

TEST_F(Form, Tables)
{
    // The cells are indexed by row, then column, so each inner list needs as many entries as there
    // are column headings. The last three fields carry the settings that differ between tables;
    // those shared by all are checked directly in the loop.
    struct Table {
        const char* name;
        std::vector<const char*> rows;
        std::vector<const char*> columns;
        std::vector<std::vector<const char*>> cells; // nullptr: no item
        int columnWidth;
        bool stretchLast;
        bool plain;
    };
    // A row of cells without items, seven or fifteen wide to match the tables that use it. An
    // untouched cell has no item at all, which differs from an item with empty text.
    const std::vector<const char*> none7(7, nullptr);
    const std::vector<const char*> none15(15, nullptr);
    const Table tables[] = {
        {"steel_gj", {"标准段", "加密段"}, {"直径", "肢数", "纵向间距(m)"}, {{"12", "2", "0.15"}, {"12", "2", "0.1"}}, 105, true, false},
        {"steel_zj", {"顶板顶层", "底板底层"}, {"直径", "根数", "中心保护层(m)"}, {{"12", "80", "0.065"}, {"28", "6", "0.08"}}, 100, true, false},
        {"steel_hlgj", {"标准段"}, {"直径", "肢数", "纵向间距(m)"}, {{"12", "2", "0.1"}}, 105, true, false},
        {"steel_hlzj", {"顶板顶层", "底板底层"}, {"直径", "根数", "中心保护层(m)"}, {{"25", "4", "0.065"}, {"28", "2", "0.08"}}, 100, true, false},
        {"tenden_sw",
         {"N1", "N2", "N3", "N4", "N5", "N6", "N7"},
         {"边跨边梁", "边跨中梁", "中跨边梁", "中跨中梁", "L1(简支)", "H1(简支)", "L2(简支)", "H2(简支)", "R(简支)",
          "L1(连续)", "H1(连续)", "L2(连续)", "H2(连续)", "R(连续)", "断面中心距"},
         {{"8", "7", "6", "5", "0.24", "0.55", "12.006", "0.51", "100", "0.424", "0.405", "18.54", "0.51", "20", "0"},
          {"8", "7", "6", "6", "0.24", "0.85", "10.604", "0.38", "100", "0.424", "0.72", "16.426", "0.38", "50", "0"},
          {"8", "7", "6", "6", "0.24", "1.15", "9.22", "0.25", "100", "0.424", "1.07", "13.911", "0.25", "100", "0"},
          {"6", "7", "6", "6", "0.24", "1.45", "7.795", "0.125", "100", "0.424", "1.42", "11.34", "0.125", "100", "0"},
          {"6", "6", "6", "5", "0.24", "1.8", "5.308", "0.125", "50", "0.424", "1.8", "6.396", "0.125", "100", "-0.117,0.117"},
          none15, none15},
         80, true, true},
        {"tenden_t",
         {"T1", "T2", "T3", "T4"},
         {"钢束股数", "断面总束数", "L1", "H1", "L2", "H2", "R"},
         {{"5", "2", "5.124", "0.4", "3.124", "0.086", "10"}, {"5", "2", "8.124", "0.4", "6.124", "0.086", "10"},
          {"5", "2", "11.124", "0.4", "9.124", "0.086", "10"}, none7},
         84, true, true},
        {"tenden_pw", {"L1", "L2", "H", "R"}, {"N1", "N2", "N3", "N4", "N5", "N6", "N7"}, {none7, none7, none7, none7}, 75, false, false},
        {"shigong", {"施工阶段"}, {"总存梁时间", "存梁阶段数", "护栏恒载kN/m", "铺装恒载kN/m2"}, {{"90", "3", "12", "5"}}, 110, true, true},
        {"yunying",
         {"运营阶段"},
         {"整体升温温差(℃)", "整体降温温差(℃)", "支座沉降大小(m)", "计算跨径(m)", "荷载等级(1或2)", "左侧护栏宽度(m)", "右侧护栏宽度(m)"},
         {{"30", "20", "0.005", "40", "1", "0.5", "0.5"}},
         140, true, true},
        {"support",
         {"边支点", "中支点"},
         {"是否圆形", "G", "la", "lb", "t", "te", "t1"},
         {{"0", "1", "400", "500", "86", "60", "11"}, {"0", "1", "600", "600", "130", "95", "15"}},
         71, true, true},
        {"showStiffness",
         {"边支点", "中支点"},
         {"SDx", "SDy", "SDz", "SRx", "SRy", "SRz"},
         {{"0", "0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0", "0"}},
         80, true, true},
    };
    for (const Table& t : tables) {
        QTableWidget* table = find<QTableWidget>(t.name);
        ASSERT_NE(table, nullptr);
        SCOPED_TRACE(t.name);
        // Both counts are fatal checks because the loops below take their bounds from the table
        // and use them to index the expected lists. A wrong size ends the whole test, leaving the
        // later tables unchecked.
        ASSERT_EQ(table->rowCount(), static_cast<int>(t.rows.size()));
        ASSERT_EQ(table->columnCount(), static_cast<int>(t.columns.size()));
        for (int r = 0; r < table->rowCount(); ++r)
            EXPECT_EQ(table->verticalHeaderItem(r)->text(), QString::fromUtf8(t.rows[static_cast<std::size_t>(r)]));
        for (int c = 0; c < table->columnCount(); ++c)
            EXPECT_EQ(table->horizontalHeaderItem(c)->text(), QString::fromUtf8(t.columns[static_cast<std::size_t>(c)]));
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const char* expected = t.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                const QTableWidgetItem* item = table->item(r, c);
                // Demands that no item exists, so a cell filled with an empty string would fail
                // here.
                if (!expected) {
                    EXPECT_EQ(item, nullptr) << r << "," << c;
                } else {
                    ASSERT_NE(item, nullptr) << r << "," << c;
                    EXPECT_EQ(item->text(), QString::fromUtf8(expected)) << r << "," << c;
                }
            }
        }
        // The default section size is compared and not the width of a column, since a stretched
        // last column takes whatever room is left.
        EXPECT_EQ(table->horizontalHeader()->defaultSectionSize(), t.columnWidth);
        EXPECT_EQ(table->horizontalHeader()->stretchLastSection(), t.stretchLast);
        // One flag stands for two settings: a plain table must have both the plain frame and
        // middle elision, any other table neither. The elision check follows below.
        EXPECT_EQ(table->frameShadow() == QFrame::Plain, t.plain);
        EXPECT_EQ(table->textElideMode() == Qt::ElideMiddle, t.plain);
        EXPECT_EQ(table->verticalHeader()->defaultSectionSize(), 25);
        EXPECT_EQ(table->verticalHeader()->minimumSectionSize(), 25);
        EXPECT_TRUE(table->alternatingRowColors());
        EXPECT_TRUE(table->showGrid());
        EXPECT_EQ(table->gridStyle(), Qt::SolidLine);
        EXPECT_EQ(table->selectionMode(), QAbstractItemView::ContiguousSelection);
        EXPECT_EQ(table->dragDropMode(), QAbstractItemView::NoDragDrop);
        EXPECT_FALSE(table->isSortingEnabled());
        EXPECT_TRUE(table->tabKeyNavigation());
        EXPECT_TRUE(table->inputMethodHints() & Qt::ImhPreferNumbers);
        // Compared as a whole set, so an added trigger, such as editing on a click on the selected
        // cell, fails just like a missing one.
        EXPECT_EQ(table->editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                             | QAbstractItemView::AnyKeyPressed);
        EXPECT_EQ(table->font().pointSize(), 11);
    }
    // Tested with a mask, so further input hints on the table do not matter here, unlike the edit
    // triggers above.
    EXPECT_TRUE(find<QTableWidget>("tenden_t")->inputMethodHints() & Qt::ImhNoPredictiveText);
    EXPECT_TRUE(find<QTableWidget>("tenden_pw")->verticalHeader()->isSortIndicatorShown());
    EXPECT_TRUE(find<QTableWidget>("steel_gj")->verticalHeader()->stretchLastSection());
}

// Drawn at the proportions of the label that shows it, so that scaling the
// picture to the label distorts nothing; opaque throughout.
void expectFits(const QImage& picture, const QSize& label, const char* name)
{
    // Ends only this helper, not the calling test, and keeps the ratio below from dividing by the
    // zero height of a picture that did not load.
    ASSERT_FALSE(picture.isNull()) << name;
    // The tolerance is half a percent of the label's own ratio. For a 601 by 211 label the ratio
    // is about 2.848, so roughly 2.834 to 2.863 passes.
    EXPECT_NEAR(double(picture.width()) / picture.height(), double(label.width()) / label.height(),
                0.005 * label.width() / label.height())
        << name;
    // A picture at least as wide as its label is only ever scaled down to the label's size, never
    // enlarged and blurred.
    EXPECT_GE(picture.width(), label.width()) << name;
    EXPECT_EQ(picture.format(), QImage::Format_ARGB32) << name; // RGBA PNG
    // The format has an alpha channel, so being opaque has to be shown pixel by pixel. Both loop
    // conditions test the flag, which ends the scan at the first pixel with an alpha below 255.
    bool opaque = true;
    for (int y = 0; y < picture.height() && opaque; ++y)
        for (int x = 0; x < picture.width() && opaque; ++x)
            opaque = qAlpha(picture.pixel(x, y)) == 255;
    EXPECT_TRUE(opaque) << name;
}

TEST_F(Form, PicturesAreTheEmbeddedDrawings)
{
    struct Picture {
        const char* label;
        const char* resource;
        const char* other; // the small box girder's picture for the same label
    };
    // Where a second resource is named, both must fit the same label. The second is checked only
    // for its proportions, as the new window shows the first.
    const Picture pictures[] = {
        {"img_TShapeFront", ":/images/TShapeFront.png", ":/images/SmallBoxFront.png"},
        {"img_TShapeSection", ":/images/TShapeSection.png", ":/images/SmallBoxSection.png"},
        {"img_tendonsw", ":/images/tendon.png", nullptr},
        {"img_TShapeFront_2", ":/images/Support.png", nullptr},
    };
    for (const Picture& p : pictures) {
        QLabel* label = find<QLabel>(p.label);
        ASSERT_NE(label, nullptr);
        // Checked before the comparison because two null images count as equal: a picture missing
        // from both the label and the resources would otherwise match.
        ASSERT_FALSE(label->pixmap(Qt::ReturnByValue).isNull()) << p.label;
        EXPECT_EQ(pixels(label->pixmap(Qt::ReturnByValue).toImage()), pixels(QImage(QString::fromUtf8(p.resource)))) << p.label;
        // With scaled contents the label stretches the picture while painting and keeps the pixmap
        // at its full size, which is why it can be compared with the resource pixel for pixel.
        EXPECT_TRUE(label->hasScaledContents()) << p.label;
        expectFits(QImage(QString::fromUtf8(p.resource)), label->size(), p.resource);
        if (p.other)
            expectFits(QImage(QString::fromUtf8(p.other)), label->size(), p.other);
    }
    // Loading this needs Qt's ICO image plugin; without it the image is null and the size check
    // fails.
    const QImage icon(":/images/icon.ico");
    EXPECT_EQ(icon.size(), QSize(128, 128));
    EXPECT_EQ(icon.depth(), 32);
}

TEST_F(Form, HelpPage)
{
    QTextBrowser* browser = find<QTextBrowser>("textBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isReadOnly());
    const QString text = browser->toPlainText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Fatal, since the checks below use fixed line numbers from 0 to 11. Each paragraph of the
    // page is one line here, however it wraps on screen.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QString::fromUtf8("装配式梁桥梁格法建模工具 for TrussvaneV4 （vesion 1.0）"));
    for (int i : {1, 5, 10})
        EXPECT_TRUE(lines[i].isEmpty()) << i;
    // Asks for exactly four leading spaces: the first test demands four and the second rules out a
    // fifth. The order matters, as a line of fewer than four characters must not be indexed at 4.
    for (int i : {2, 3, 4, 6, 7, 8, 9, 11})
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("    ")) && lines[i][4] != QLatin1Char(' ')) << i;
    EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8("    使用方式：")));
    EXPECT_TRUE(lines[3].startsWith(QString::fromUtf8("    TrussvaneV4导入json文件：")));
    EXPECT_TRUE(lines[6].startsWith(QString::fromUtf8("    dxf制作说明：")));
    EXPECT_EQ(lines[7], QString::fromUtf8("    特别注意："));
    EXPECT_TRUE(lines[8].startsWith(QString::fromUtf8("    1. ")));
    EXPECT_TRUE(lines[9].startsWith(QString::fromUtf8("    2. ")));
    EXPECT_EQ(lines[11], QString::fromUtf8("    若生成的模型细节不够，可自行修正。"));
    // Searched for in the whole text, so a phrase may move to another line without failing.
    for (const char* phrase : {"主梁", "端横梁", "中横梁", "虚拟横梁（A、B、C…Z）", "多段线", "2.2,3,2.5",
                               "左边梁 → 中梁1、2、3… → 右边梁", "TrussvaneV4 json文件", "“文件”-“打开”",
                               "‘结构建模’-‘常规建模’-‘交叉’", "‘P’", "XOY平面", "刚臂", "鼠标悬浮在填写栏会显示提示信息",
                               "生成TrussvaneV4 json文件"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;
    // This HTML is written anew from the document's formatting, not returned as it was loaded. The
    // strings below therefore follow Qt's spelling, such as lower-case hex digits and quoted font
    // names.
    const QString html = browser->toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("#aa0000")));
    EXPECT_TRUE(html.contains(QString::fromUtf8("font-family:'宋体'"))) << html.left(600).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("font-size:12pt")));
}

namespace {

// The contrast of two colours as the accessibility guidelines define it: 1
// for the same, 21 for black on white; text is easily read from 4.5 on.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        // Turns a stored sRGB channel from 0 to 1 into linear light, with a straight line near
        // black and a power curve above. A channel of 170 is about 0.667 and becomes about 0.402.
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger over the smaller makes the order of the arguments irrelevant. The added
    // 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark scheme as the desktops' dark themes set it.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), light(230, 230, 230);
    // Without a colour group, setColor applies to the active, inactive and disabled states alike,
    // so the scheme holds for a window that is never activated.
    for (const auto& [role, colour] : std::vector<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, window}, {QPalette::WindowText, light}, {QPalette::Base, base},
             {QPalette::AlternateBase, window}, {QPalette::Text, light}, {QPalette::Button, window},
             {QPalette::ButtonText, light}, {QPalette::Highlight, QColor(42, 130, 218)},
             {QPalette::HighlightedText, Qt::black}})
        dark.setColor(role, colour);
    return dark;
}

} // namespace

// The help page's black and dark red text stays readable under a dark
// palette, from the start and when the desktop's palette changes while the
// tool runs; under a light palette the page is the application's.
TEST(HelpPage, StaysReadableUnderADarkPalette)
{
    // The palette belongs to the whole application and outlives this test, so it is saved here and
    // put back before the last window is built.
    const QPalette before = QApplication::palette();
    // This red decides which backgrounds can pass: on the dark palette's base of 35, 35, 35 its
    // contrast is only about 2.0, on white about 7.8. Light text alone would not make the page
    // readable, so it needs a light background.
    const QColor emphasis(0xaa, 0x00, 0x00);
    // The page as drawn: its background where no text stands, its text
    // colour, each against the other and the emphasis.
    const auto readable = [&](QTextBrowser* page) -> ::testing::AssertionResult {
        // Grabbing paints the page without showing the window. The background is read from the
        // painted picture, so whatever really fills the page counts; the text colour comes from
        // the palette because smoothed glyph edges blend into the background.
        const QImage drawn = page->viewport()->grab().toImage();
        const QColor background = drawn.pixelColor(drawn.width() - 5, drawn.height() - 5);
        const QColor text = page->palette().color(QPalette::Text);
        if (contrast(text, background) >= 4.5 && contrast(emphasis, background) >= 4.5)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "text " << text.name().toStdString() << ", emphasis on "
                                             << background.name().toStdString();
    };
    FakePrompter prompter;
    QApplication::setPalette(darkPalette());
    {
        // Lives in its own block so that it is gone before the palette is restored and the second
        // window is built.
        Tools window(&prompter);
        auto* page = window.findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(readable(page));
        // The test runs no event loop between this change and the next check, so the page has to
        // be right as soon as it is painted again.
        QApplication::setPalette(before);
        EXPECT_TRUE(readable(page));
        EXPECT_EQ(page->palette().color(QPalette::Base), before.color(QPalette::Base));
        // Qt sets this attribute while a widget has a palette of its own. Matching colours alone
        // could be a copy; the cleared attribute shows that the page follows the application
        // again.
        EXPECT_FALSE(page->testAttribute(Qt::WA_SetPalette));
        // The second change to dark shows that the page adapts again after it has gone back to the
        // application's palette.
        QApplication::setPalette(darkPalette());
        EXPECT_TRUE(readable(page));
    }
    QApplication::setPalette(before);
    // The other starting point: a window built under the original palette must not get a palette
    // of its own for the page in the first place.
    Tools window(&prompter);
    EXPECT_FALSE(window.findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->testAttribute(Qt::WA_SetPalette));
}
