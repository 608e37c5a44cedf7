#include "girderdesk/Tools.h"

#include <cerrno>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "core/JsonFile.h"
#include "girderdesk/FileErrors.h"
#include "girderdesk/FormFit.h"
#include "girderdesk/FormKeys.h"
#include "girderdesk/Model.h"
#include "girderdesk/Numbers.h"
#include "girderdesk/QtText.h"
#include "girderdesk/Stiffness.h"
#include "girderdesk/TableRow.h"

using namespace Girderdesk;

namespace {

const char* const blanks = "   ";

void selectText(QComboBox* box, const std::string& text)
{
    const int index = box->findText(qtext(text));
    if (index >= 0)
        box->setCurrentIndex(index);
}

QString headerText(const QTableWidgetItem* header, int index)
{
    return header ? header->text() : QString::number(index + 1);
}

// Cells without an item get one.
void setCellText(QTableWidget* table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
    else
        table->setItem(row, column, new QTableWidgetItem(text));
}

// The empty cells of a table row by their headers, as “中支点”行的“lb”列,
// and the first of them; empty text when every cell holds a value.
struct Gaps {
    std::string text;
    int first = -1;
};

Gaps emptyCells(const QTableWidget* table, int row)
{
    Gaps gaps;
    if (row >= table->rowCount())
        return gaps;
    QStringList columns;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->item(row, c);
        if (!item || item->text().trimmed().isEmpty()) {
            columns << QStringLiteral("“%1”列").arg(headerText(table->horizontalHeaderItem(c), c));
            if (gaps.first < 0)
                gaps.first = c;
        }
    }
    if (!columns.isEmpty())
        gaps.text = utf8(QStringLiteral("“%1”行的").arg(headerText(table->verticalHeaderItem(row), row))
                         + columns.join(QStringLiteral("、")));
    return gaps;
}

bool emptyRow(const QTableWidget* table, int row)
{
    for (int c = 0; c < table->columnCount(); ++c)
        if (const QTableWidgetItem* item = table->item(row, c); item && !item->text().trimmed().isEmpty())
            return false;
    return true;
}

// An emptied cell moves the later values of its row left: the row is refused
// by the cells left empty, before its values are read by place.
void checkRows(const QTableWidget* table, const std::string& title, bool everyRow)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!everyRow && emptyRow(table, r))
            continue;
        const Gaps gaps = emptyCells(table, r);
        if (gaps.first >= 0)
            throw BuildError(title + " " + utf8(table->objectName()) + " " + gaps.text + "为空：该行的"
                                 + numberText(static_cast<long long>(table->columnCount())) + "个值都要填写",
                             {utf8(table->objectName()), r, gaps.first});
    }
}

// The folder of a chosen file, for the next dialog of its kind.
QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

QString inFolder(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

// Where a file dialog starts: the folder used last, as far as it still
// exists, else the working folder.
QString startFolder(const QString& used) { return existingFolder(used.isEmpty() ? QDir::currentPath() : used); }

// The longest name of a project file: the writer puts it beside the file
// under a temporary name 15 bytes longer, and a file name holds 255 bytes.
const int longestFileName = 255 - 15;

// The folders a command makes on its way to its file, removed again when it
// ends as far as they are still empty: those that hold the file stay.
class MadeFolders {
public:
    MadeFolders() = default;
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;
    ~MadeFolders()
    {
        for (auto folder = made.crbegin(); folder != made.crend(); ++folder)
            QDir().rmdir(*folder);
    }

    // Makes the folder and the missing ones above it; false where one of them
    // cannot be made, with the system's cause where it refused (none where a
    // file stands in the way).
    bool make(const QString& folder, std::error_code* cause = nullptr)
    {
        QStringList missing;
        for (QString f = QDir::cleanPath(QDir(folder).absolutePath()); !QFileInfo::exists(f);
             f = QFileInfo(f).absolutePath()) {
            missing.prepend(f);
            if (QFileInfo(f).absolutePath() == f)
                break;
        }
        for (const QString& f : missing) {
            if (::mkdir(QFile::encodeName(f).constData(), 0777) != 0) {
                if (cause)
                    *cause = std::error_code(errno, std::generic_category());
                return false;
            }
            made << f;
        }
        return QFileInfo(folder).isDir();
    }

private:
    QStringList made;
};

void setFields(const std::vector<QLineEdit*>& edits, const std::vector<Value>& values)
{
    for (std::size_t i = 0; i < edits.size() && i < values.size(); ++i)
        edits[i]->setText(qtext(valueText(values[i])));
}

} // namespace

Tools::Tools(Prompter* prompter)
    : QMainWindow(nullptr), ownPrompter(prompter ? nullptr : new DialogPrompter),
      prompter(prompter ? prompter : ownPrompter.get())
{
    ui.setupUi(this);
    fitForm(this);
    setFormTabOrder(this);
    pressButtonsWithEnter(this);
    scrollForm(this);
}

Tools::~Tools() = default;

// Qt ends the process when an exception leaves a slot, so every command stops
// here and tells the user: BuildError for bad input, with the focus on the
// field or cell it names, and any other standard exception (the JSON
// library's among them).
template <class Command>
void Tools::guarded(Command command)
{
    try {
        command();
    } catch (const BuildError& error) {
        prompter->warning(this, QStringLiteral("错误"), QString::fromUtf8(error.what()) + blanks);
        focusOn(error.place());
    } catch (const std::exception& error) {
        prompter->warning(this, QStringLiteral("错误"), QString::fromUtf8(error.what()) + blanks);
    }
}

void Tools::focusOn(const FormPlace& place)
{
    QWidget* widget = place.widget.empty() ? nullptr : findChild<QWidget*>(qtext(place.widget));
    if (!widget)
        return;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        const int page = ui.tabWidget->indexOf(w);
        if (page >= 0) {
            ui.tabWidget->setCurrentIndex(page);
            break;
        }
    }
    auto* table = qobject_cast<QTableWidget*>(widget);
    if (table && place.row >= 0 && place.row < table->rowCount())
        table->setCurrentCell(place.row, qBound(0, place.column, table->columnCount() - 1));
    widget->setFocus(Qt::OtherFocusReason);
    // Also where it had the focus already.
    scrollIntoView(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
}

double Tools::field(const QLineEdit* edit, const QLabel* label, double scale) const
{
    const std::string where = "“" + utf8(label->text()) + "”（" + utf8(edit->objectName()) + "）";
    try {
        return readScaled(utf8(edit->text()), where, scale);
    } catch (const BuildError& error) {
        throw BuildError(error.what(), {utf8(edit->objectName())});
    }
}

void Tools::checkCells(bool forSave) const
{
    const struct {
        const QTableWidget* table;
        const TableInfo& info;
        bool everyRow; // else only the rows with a value
    } tables[] = {
        {ui.steel_gj, formTables::girderStirrups, true},  {ui.steel_zj, formTables::girderBars, true},
        {ui.steel_hlgj, formTables::diaphragmStirrups, true}, {ui.steel_hlzj, formTables::diaphragmBars, true},
        {ui.tenden_sw, formTables::spanTendons, false},   {ui.tenden_t, formTables::pierTendons, false},
        {ui.shigong, formTables::construction, true},     {ui.yunying, formTables::operation, true},
    };
    for (const auto& t : tables)
        checkRows(t.table, t.info.title, t.everyRow && !forSave);
}

UIdata Tools::get_labletext()
{
    UIdata values;
    GeneralData& d = values.data;
    SectionData& s = d.sectionData;

    s.L1 = field(ui.input_L1, ui.showL1);
    s.L2 = field(ui.input_L2, ui.showL2);
    s.L3 = field(ui.input_L3, ui.showL3);
    s.L4 = field(ui.input_L4, ui.showL4);
    s.H = field(ui.input_H, ui.showH, 1000);
    s.H1 = field(ui.input_H1, ui.showH1, 1000);
    s.H2 = field(ui.input_H2, ui.showH2, 1000);
    s.H3 = field(ui.input_H3, ui.showH3, 1000);
    s.H4 = field(ui.input_H4, ui.showH4, 1000);
    s.T1 = field(ui.input_T1, ui.showT1, 1000);
    s.T2 = field(ui.input_T2, ui.showT2, 1000);
    s.B0 = field(ui.input_B0, ui.showB0, 1000);
    s.B1 = field(ui.input_B1, ui.showB1, 1000);
    s.B2 = field(ui.input_B2, ui.showB2, 1000);
    s.BxL = field(ui.input_BxL, ui.showBxL, 1000);
    s.BxR = field(ui.input_BxR, ui.showBxR, 1000);
    s.Bs = field(ui.input_Bs, ui.showBs, 1000);
    s.Bf1 = field(ui.input_Bf1, ui.showBf1, 1000);
    s.Bf2 = field(ui.input_Bf2, ui.showBf2, 1000);
    s.wideD = field(ui.input_wideD, ui.show1, 1000);
    s.e1 = field(ui.input_e1, ui.showe1);
    s.e2 = field(ui.input_e2, ui.showe2);
    s.s1 = field(ui.input_s1, ui.shows1);
    d.projectname = utf8(ui.input_name->text().trimmed());
    d.yansuan = utf8(ui.select_yansuan->currentText().trimmed());
    d.guifan = utf8(ui.select_guifan->currentText().trimmed());
    s.sectiontype = utf8(ui.select_sectiontype->currentText().trimmed());
    d.DHLsectiondata = {field(ui.input_DHLD, ui.show3, 1000), field(ui.input_DHLH, ui.show3_2, 1000)};
    d.ZHLsectiondata = {field(ui.input_ZHLD, ui.show3_3, 1000), field(ui.input_ZHLH, ui.show3_4, 1000)};

    // Widths at ASCII commas only; every piece must be a number.
    const QStringList pieces = ui.input_XNHLD->text().trimmed().split(QLatin1Char(','));
    const std::string widthsWhere = "“" + utf8(ui.show3_5->text()) + "”（input_XNHLD）第";
    try {
        for (int i = 0; i < pieces.size(); ++i)
            d.XNHLD.push_back(readScaled(utf8(pieces[i]),
                                         widthsWhere + numberText(static_cast<long long>(i + 1)) + "个宽度", 1000));
    } catch (const BuildError& error) {
        throw BuildError(error.what(), {"input_XNHLD"});
    }

    if (s.sectiontype == "小箱梁") {
        s.K = field(ui.input_K, ui.showK);
        s.T3 = field(ui.input_T3, ui.showT3, 1000);
    } else {
        s.K = 0LL;
        s.T3 = 0LL;
    }

    values.tendon_crosswisedata = readUItable(ui.tenden_sw);
    values.tendon_negativedata = readUItable(ui.tenden_t);
    values.tendon_PWdata = readUItable(ui.tenden_pw);
    values.steel_ZJdata = readUItable(ui.steel_zj);
    values.steel_GJdata = readUItable(ui.steel_gj);
    values.HLsteel.HLgj = readUItable(ui.steel_hlgj);
    values.HLsteel.HLzj = readUItable(ui.steel_hlzj);
    d.ConstructionData = readUItable(ui.shigong);
    d.OperationData = readUItable(ui.yunying);
    const Rows supportRows = readUItable(ui.support);

    if (utf8(ui.select_support->currentText().trimmed()) == defaultSupportChoice) {
        d.StiffnessData = defaultStiffness();
    } else {
        d.StiffnessData = calculateStiffness(supportRows);
        showStiffness(d.StiffnessData);
    }
    return values;
}

Rows Tools::readUItable(const QTableWidget* table) const
{
    Rows rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            if (!item)
                continue;
            const QString text = item->text().trimmed();
            if (!text.isEmpty())
                row.push_back(utf8(text));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void Tools::setUItable(const ValueRows& rows, QTableWidget* table)
{
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            if (QTableWidgetItem* item = table->item(r, c))
                item->setText(QString());
    const std::size_t columns = static_cast<std::size_t>(table->columnCount());
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(table->rowCount()); ++r) {
        if (rows[r].size() != columns)
            continue;
        for (std::size_t c = 0; c < columns; ++c)
            setCellText(table, static_cast<int>(r), static_cast<int>(c), qtext(valueText(rows[r][c])));
    }
}

StiffnessSet Tools::calculateStiffness(const Rows& rows)
{
    checkRows(ui.support, "支座尺寸表", true);
    return computeStiffness(rows, [this] {
        prompter->warning(this, QStringLiteral("错误"), QStringLiteral("支座形状系数不满足>=5且<=12,请核实输入！   "));
    });
}

void Tools::showStiffness(const StiffnessSet& set)
{
    for (std::size_t r = 0; r < set.size(); ++r)
        for (std::size_t c = 0; c < set[r].size(); ++c)
            setCellText(ui.showStiffness, static_cast<int>(r), static_cast<int>(c), qtext(numberText(set[r][c])));
    fitColumnsToTexts(ui.showStiffness);
}

void Tools::save2txt(const QString& path, const UIdata& values)
{
    const std::string choice = utf8(ui.select_support->currentText().trimmed());
    const Rows supportRows = choice == defaultSupportChoice ? Rows{} : readUItable(ui.support);
    const std::string text = paramFileText(values, choice, supportRows, printable);

    // The project file's writer: written in full beside the old file and then
    // swapped in, so a failing write never leaves a previous file cut off,
    // and only a regular file is ever replaced.
    try {
        Spanwork::writeTextFile(utf8(path), text);
    } catch (const Spanwork::FileNotDurable& error) {
        throw BuildError(notDurableText(utf8(path), error));
    } catch (const std::system_error& error) {
        throw BuildError((failedWhileWriting(error) ? "无法写入文件“" : "无法创建文件“") + utf8(path) + "”："
                         + writeFailureText(utf8(folderOf(path)), error));
    }
}

ParamValues Tools::readTxt(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError("无法打开文件“" + utf8(path) + "”：" + utf8(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw BuildError("无法读取文件“" + utf8(path) + "”：" + utf8(file.errorString()));
    return parseParamFile(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void Tools::setUItext(const ParamValues& v)
{
    selectText(ui.select_sectiontype, v.sectiontype);
    setFields({ui.input_H, ui.input_L1, ui.input_L2, ui.input_L3, ui.input_L4, ui.input_s1}, v.front);
    setFields({ui.input_e1, ui.input_e2, ui.input_wideD}, v.positions);
    setFields({ui.input_DHLD, ui.input_DHLH, ui.input_ZHLD, ui.input_ZHLH}, v.diaphragms);
    setFields({ui.input_H1, ui.input_H2, ui.input_H3, ui.input_H4, ui.input_T1, ui.input_T2, ui.input_B0,
               ui.input_B1, ui.input_B2, ui.input_BxL, ui.input_BxR, ui.input_Bs, ui.input_Bf1, ui.input_Bf2,
               ui.input_K, ui.input_T3},
              v.section);
    ui.input_name->setText(qtext(v.projectname));
    QStringList widths;
    for (const Value& width : v.widths)
        widths << qtext(valueText(width));
    ui.input_XNHLD->setText(widths.join(QLatin1Char(',')));
    selectText(ui.select_yansuan, v.yansuan);
    selectText(ui.select_guifan, v.guifan);
    selectText(ui.select_support, v.supportChoice);
    setUItable(v.supportRows, ui.support);
    setUItable(v.tendon_crosswisedata, ui.tenden_sw);
    setUItable(v.tendon_negativedata, ui.tenden_t);
    setUItable(v.steel_ZJdata, ui.steel_zj);
    setUItable(v.steel_GJdata, ui.steel_gj);
    setUItable(v.HLgj, ui.steel_hlgj);
    setUItable(v.HLzj, ui.steel_hlzj);
    setUItable(v.ConstructionData, ui.shigong);
    setUItable(v.OperationData, ui.yunying);
}

void Tools::on_button_run_clicked()
{
    guarded([this] {
        const UIdata values = get_labletext();
        // Everything the form alone decides, before the drawing is asked for.
        checkCells();
        checkForm(values);
        // The project's name, without what a file name cannot hold, names
        // the file; one the file system cannot hold is refused now.
        const QString fileName = fileNameFrom(qtext(values.data.projectname)) + QStringLiteral(".json");
        if (const int bytes = QFile::encodeName(fileName).size(); bytes > longestFileName)
            throw BuildError("“项目名称”（input_name）太长：由它得出的文件名有" + numberText(static_cast<long long>(bytes))
                                 + "字节，最多" + numberText(static_cast<long long>(longestFileName)) + "字节",
                             {"input_name"});
        const QString drawing = prompter->openFile(this, QStringLiteral("选择dxf文件"),
                                                   startFolder(drawingFolder) + QLatin1Char('/'),
                                                   QStringLiteral("AutoCAD 图形交换 (*.dxf)"));
        if (drawing.isEmpty())
            return;
        drawingFolder = folderOf(drawing);
        // Built before the output is asked for: a bad drawing or form stops
        // the command before anything is chosen or written.
        const Spanwork::KQ4Project project = buildProject(values, utf8(drawing));
        // The first output goes into the working folder's test_json, which
        // a dialog shown to someone must find to start in it.
        MadeFolders made;
        QString proposed = outputFolder;
        if (proposed.isEmpty()) {
            proposed = QDir::current().absoluteFilePath(QStringLiteral("test_json"));
            if (prompter->showsFolders())
                made.make(proposed);
        }
        // A name without a suffix gets ".json", or the open dialogs that
        // filter by it would hide the file.
        const QString path = withDefaultSuffix(prompter->saveFile(this, QStringLiteral("选择文件保存路径"),
                                                                  inFolder(existingFolder(proposed), fileName),
                                                                  QStringLiteral("json(*.json)"), QStringLiteral("json")),
                                               QStringLiteral("json"));
        if (path.isEmpty())
            return;
        // A path typed into the dialog may name a folder that is missing.
        const QString folder = folderOf(path);
        if (std::error_code cause; !made.make(folder, &cause))
            throw BuildError("无法创建文件夹“" + utf8(folder) + "”" + (cause ? "（" + systemErrorText(cause) + "）" : "")
                             + "，文件“" + utf8(path) + "”没有写入");
        try {
            project.writeJsonAs(utf8(path));
        } catch (const Spanwork::FileNotDurable& error) {
            throw BuildError(notDurableText(utf8(path), error));
        } catch (const std::system_error& error) {
            throw BuildError("无法写入文件“" + utf8(path) + "”：" + systemErrorText(error));
        }
        outputFolder = folder;
        prompter->about(this, QStringLiteral("完成"), QStringLiteral("成功生成json文件!   "));
    });
}

void Tools::on_button_save_clicked()
{
    guarded([this] {
        // A name without a suffix gets ".txt", or the open dialog's filter
        // would hide the file.
        const QString proposal =
            inFolder(startFolder(paramFolder), fileNameFrom(ui.input_name->text().trimmed()) + QStringLiteral(".txt"));
        const QString path = withDefaultSuffix(prompter->saveFile(this, QStringLiteral("另存为"), proposal,
                                                                  QStringLiteral("文本文档(*.txt)"), QStringLiteral("txt")),
                                               QStringLiteral("txt"));
        if (path.isEmpty())
            return;
        const UIdata values = get_labletext();
        checkCells(true);
        save2txt(path, values);
        paramFolder = folderOf(path);
        prompter->about(this, QStringLiteral("完成"), QStringLiteral("成功保存txt数据文件!   "));
    });
}

void Tools::on_button_open_clicked()
{
    guarded([this] {
        const QString path = prompter->openFile(this, QStringLiteral("选择txt文件"),
                                                startFolder(paramFolder) + QLatin1Char('/'),
                                                QStringLiteral("文本文档(*.txt)"));
        if (path.isEmpty())
            return;
        setUItext(readTxt(path));
        // The results belonged to the form before; a fresh window's zeros.
        showStiffness(StiffnessSet{});
        paramFolder = folderOf(path);
        prompter->about(this, QStringLiteral("完成"), QStringLiteral("读取txt数据文件完毕!   "));
    });
}

void Tools::on_calStiffness_clicked()
{
    guarded([this] { showStiffness(calculateStiffness(readUItable(ui.support))); });
}

void Tools::on_select_sectiontype_currentIndexChanged(int)
{
    guarded([this] {
        const QString type = ui.select_sectiontype->currentText().trimmed();
        const bool box = type == QStringLiteral("小箱梁");
        if (!box && type != QStringLiteral("T梁"))
            return;
        const auto pick = [box](const char* girder, const char* smallBox) {
            return QString::fromUtf8(box ? smallBox : girder);
        };
        ui.showH1->setText(pick("H1", "Dwx"));
        ui.showH2->setText(pick("H2", "Dnx"));
        ui.showH3->setText(pick("H3", "Dny"));
        ui.showH4->setText(pick("H4", "Dnx1"));
        ui.input_H1->setText(pick("0.2", "0.2"));
        ui.input_H2->setText(pick("0.2", "0.15"));
        ui.input_H3->setText(pick("0.1", "0.07"));
        ui.input_H4->setText(pick("0.9", "0.05"));
        ui.input_T3->setText(pick("0", "0.36"));
        if (box) {
            ui.input_H->setText(QStringLiteral("1.8"));
            ui.input_T1->setText(QStringLiteral("0.18"));
            ui.input_Bf1->setText(QStringLiteral("0.18"));
            ui.input_Bf2->setText(QStringLiteral("0.32"));
        }
        ui.input_B0->setText(pick("0.175", "0.2"));
        ui.input_B1->setText(pick("0.875", "1.2"));
        ui.input_B2->setText(pick("0.6", "1"));
        ui.input_BxL->setText(pick("1.2", "1.65"));
        ui.input_BxR->setText(pick("1.2", "1.65"));
        ui.input_K->setText(pick("0", "4"));
        ui.img_TShapeFront->setPixmap(QPixmap(pick(":/images/TShapeFront.png", ":/images/SmallBoxFront.png")));
        ui.img_TShapeSection->setPixmap(QPixmap(pick(":/images/TShapeSection.png", ":/images/SmallBoxSection.png")));
    });
}
