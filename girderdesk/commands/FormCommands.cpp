#include "girderdesk/commands/FormCommands.h"

#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVector>

#include "core/JsonFile.h"
#include "girderdesk/commands/CommandPrompter.h"
#include "girderdesk/commands/FilePaths.h"
#include "girderdesk/commands/QtText.h"
#include "girderdesk/common/FileErrors.h"
#include "girderdesk/common/Numbers.h"
#include "girderdesk/form/Stiffness.h"
#include "girderdesk/form/TableRow.h"
#include "girderdesk/model/Model.h"

namespace Girderdesk {

namespace {

const char* const blanks = "   ";

QString headerText(const Item& header, int index)
{
    return header ? qtext(*header) : QString::number(index + 1);
}

// The empty cells of a table row by their headers, as “中支点”行的“lb”列,
// and the first of them; empty text when every cell holds a value.
struct Gaps {
    std::string text;
    int first = -1;
};

bool emptyCell(const Item& item) { return !item || qtext(*item).trimmed().isEmpty(); }

Gaps emptyCells(const FormTable& table, int row)
{
    Gaps gaps;
    if (row >= table.rowCount())
        return gaps;
    QStringList columns;
    for (int c = 0; c < table.columnCount(); ++c) {
        if (emptyCell(table.cell(row, c))) {
            columns << QStringLiteral("“%1”列").arg(headerText(table.columnHeaders[static_cast<std::size_t>(c)], c));
            if (gaps.first < 0)
                gaps.first = c;
        }
    }
    if (!columns.isEmpty())
        gaps.text = utf8(QStringLiteral("“%1”行的").arg(headerText(table.rowHeaders[static_cast<std::size_t>(row)], row))
                         + columns.join(QStringLiteral("、")));
    return gaps;
}

bool emptyRow(const FormTable& table, int row)
{
    for (int c = 0; c < table.columnCount(); ++c)
        if (!emptyCell(table.cell(row, c)))
            return false;
    return true;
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

} // namespace

FormCommands::FormCommands(Form& form, CommandPrompter& prompter) : form(form), prompter(prompter) {}

// A command stops here and tells the user: BuildError for bad input, with
// the place of the field or cell it names, a failure of the system by its
// cause in Chinese, and any other standard exception (the JSON library's
// among them).
template <class Command>
FormPlace FormCommands::guarded(Command command)
{
    try {
        command();
    } catch (const BuildError& error) {
        prompter.warning(QStringLiteral("错误"), QString::fromUtf8(error.what()) + blanks);
        return error.place();
    } catch (const std::bad_alloc&) {
        prompter.warning(QStringLiteral("错误"), QStringLiteral("内存不足，命令没有完成") + blanks);
    } catch (const std::system_error& error) {
        prompter.warning(QStringLiteral("错误"), qtext("命令没有完成：" + systemErrorText(error)) + blanks);
    } catch (const std::exception& error) {
        prompter.warning(QStringLiteral("错误"), QString::fromUtf8(error.what()) + blanks);
    }
    return {};
}

QString FormCommands::text(const char* field) const { return qtext(form.field(field)); }

double FormCommands::field(const char* edit, const char* label, double scale) const
{
    const std::string where = "“" + form.label(label) + "”（" + edit + "）";
    try {
        return readScaled(utf8(text(edit)), where, scale);
    } catch (const BuildError& error) {
        throw BuildError(error.what(), {edit});
    }
}

// An emptied cell moves the later values of its row left: the row is refused
// by the cells left empty, before its values are read by place.
void FormCommands::checkRows(const char* name, const std::string& title, bool everyRow) const
{
    const FormTable& table = form.table(name);
    for (int r = 0; r < table.rowCount(); ++r) {
        if (!everyRow && emptyRow(table, r))
            continue;
        const Gaps gaps = emptyCells(table, r);
        if (gaps.first >= 0)
            throw BuildError(title + " " + name + " " + gaps.text + "为空：该行的"
                                 + numberText(static_cast<long long>(table.columnCount())) + "个值都要填写",
                             {name, r, gaps.first});
    }
}

void FormCommands::checkProjectName() const
{
    const auto breaking = [](uint c) -> const char* {
        switch (c) {
        case 0x09:
            return "制表符";
        case 0x0B:
            return "垂直制表符";
        case 0x0C:
            return "换页符";
        case 0x0D:
            return "回车符";
        case 0x0A:
        case 0x85:
            return "换行符";
        case 0x2028:
            return "行分隔符";
        case 0x2029:
            return "段落分隔符";
        default:
            return nullptr;
        }
    };
    // Counted in the field as typed; the blanks at its ends are not read.
    const QVector<uint> typed = text("input_name").toUcs4();
    int first = 0;
    int last = typed.size();
    while (first < last && QChar::isSpace(typed[first]))
        ++first;
    while (last > first && QChar::isSpace(typed[last - 1]))
        --last;
    for (int i = first; i < last; ++i)
        if (const char* kind = breaking(typed[i]))
            throw BuildError("“项目名称”（input_name）的第" + numberText(static_cast<long long>(i + 1)) + "个字符是"
                                 + kind + "（U+" + utf8(QString::number(typed[i], 16).toUpper().rightJustified(4, '0'))
                                 + "）：项目名称只能是一行文字，不能含有制表符或换行符",
                             {"input_name"});
}

void FormCommands::checkCells(bool forSave) const
{
    const struct {
        const char* table;
        const TableInfo& info;
        bool everyRow; // else only the rows with a value
    } tables[] = {
        {"steel_gj", formTables::girderStirrups, true},  {"steel_zj", formTables::girderBars, true},
        {"steel_hlgj", formTables::diaphragmStirrups, true}, {"steel_hlzj", formTables::diaphragmBars, true},
        {"tenden_sw", formTables::spanTendons, false},   {"tenden_t", formTables::pierTendons, false},
        {"shigong", formTables::construction, true},     {"yunying", formTables::operation, true},
    };
    for (const auto& t : tables)
        checkRows(t.table, t.info.title, t.everyRow && !forSave);
}

UIdata FormCommands::get_labletext()
{
    UIdata values;
    GeneralData& d = values.data;
    SectionData& s = d.sectionData;

    s.L1 = field("input_L1", "showL1");
    s.L2 = field("input_L2", "showL2");
    s.L3 = field("input_L3", "showL3");
    s.L4 = field("input_L4", "showL4");
    s.H = field("input_H", "showH", 1000);
    s.H1 = field("input_H1", "showH1", 1000);
    s.H2 = field("input_H2", "showH2", 1000);
    s.H3 = field("input_H3", "showH3", 1000);
    s.H4 = field("input_H4", "showH4", 1000);
    s.T1 = field("input_T1", "showT1", 1000);
    s.T2 = field("input_T2", "showT2", 1000);
    s.B0 = field("input_B0", "showB0", 1000);
    s.B1 = field("input_B1", "showB1", 1000);
    s.B2 = field("input_B2", "showB2", 1000);
    s.BxL = field("input_BxL", "showBxL", 1000);
    s.BxR = field("input_BxR", "showBxR", 1000);
    s.Bs = field("input_Bs", "showBs", 1000);
    s.Bf1 = field("input_Bf1", "showBf1", 1000);
    s.Bf2 = field("input_Bf2", "showBf2", 1000);
    s.wideD = field("input_wideD", "show1", 1000);
    s.e1 = field("input_e1", "showe1");
    s.e2 = field("input_e2", "showe2");
    s.s1 = field("input_s1", "shows1");
    d.projectname = utf8(text("input_name").trimmed());
    d.yansuan = utf8(qtext(form.choice("select_yansuan").currentText()).trimmed());
    d.guifan = utf8(qtext(form.choice("select_guifan").currentText()).trimmed());
    s.sectiontype = utf8(qtext(form.choice("select_sectiontype").currentText()).trimmed());
    d.DHLsectiondata = {field("input_DHLD", "show3", 1000), field("input_DHLH", "show3_2", 1000)};
    d.ZHLsectiondata = {field("input_ZHLD", "show3_3", 1000), field("input_ZHLH", "show3_4", 1000)};

    // Widths at ASCII commas only; every piece must be a number.
    const QStringList pieces = text("input_XNHLD").trimmed().split(QLatin1Char(','));
    const std::string widthsWhere = "“" + form.label("show3_5") + "”（input_XNHLD）第";
    try {
        for (int i = 0; i < pieces.size(); ++i)
            d.XNHLD.push_back(readScaled(utf8(pieces[i]),
                                         widthsWhere + numberText(static_cast<long long>(i + 1)) + "个宽度", 1000));
    } catch (const BuildError& error) {
        throw BuildError(error.what(), {"input_XNHLD"});
    }

    if (s.sectiontype == "小箱梁") {
        s.K = field("input_K", "showK");
        s.T3 = field("input_T3", "showT3", 1000);
    } else {
        s.K = 0LL;
        s.T3 = 0LL;
    }

    values.tendon_crosswisedata = readUItable("tenden_sw");
    values.tendon_negativedata = readUItable("tenden_t");
    values.tendon_PWdata = readUItable("tenden_pw");
    values.steel_ZJdata = readUItable("steel_zj");
    values.steel_GJdata = readUItable("steel_gj");
    values.HLsteel.HLgj = readUItable("steel_hlgj");
    values.HLsteel.HLzj = readUItable("steel_hlzj");
    d.ConstructionData = readUItable("shigong");
    d.OperationData = readUItable("yunying");
    const Rows supportRows = readUItable("support");

    if (utf8(qtext(form.choice("select_support").currentText()).trimmed()) == defaultSupportChoice) {
        d.StiffnessData = defaultStiffness();
    } else {
        d.StiffnessData = calculateStiffness(supportRows);
        showStiffness(d.StiffnessData);
    }
    return values;
}

Rows FormCommands::readUItable(const std::string& name) const
{
    const FormTable& table = form.table(name);
    Rows rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < table.columnCount(); ++c) {
            const Item& item = table.cell(r, c);
            if (!item)
                continue;
            const QString text = qtext(*item).trimmed();
            if (!text.isEmpty())
                row.push_back(utf8(text));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void FormCommands::setUItable(const ValueRows& rows, const std::string& name)
{
    form.clearCells(name);
    const FormTable& table = form.table(name);
    const std::size_t columns = static_cast<std::size_t>(table.columnCount());
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(table.rowCount()); ++r) {
        if (rows[r].size() != columns)
            continue;
        for (std::size_t c = 0; c < columns; ++c)
            form.setCell(name, static_cast<int>(r), static_cast<int>(c), valueText(rows[r][c]));
    }
}

StiffnessSet FormCommands::calculateStiffness(const Rows& rows)
{
    checkRows("support", "支座尺寸表", true);
    return computeStiffness(rows, [this] {
        prompter.warning(QStringLiteral("错误"), QStringLiteral("支座形状系数不满足>=5且<=12,请核实输入！   "));
    });
}

void FormCommands::showStiffness(const StiffnessSet& set)
{
    for (std::size_t r = 0; r < set.size(); ++r)
        for (std::size_t c = 0; c < set[r].size(); ++c)
            form.setCell("showStiffness", static_cast<int>(r), static_cast<int>(c), numberText(set[r][c]));
    form.wroteResults("showStiffness");
}

void FormCommands::save2txt(const QString& path, const UIdata& values)
{
    const std::string choice = utf8(qtext(form.choice("select_support").currentText()).trimmed());
    const Rows supportRows = choice == defaultSupportChoice ? Rows{} : readUItable("support");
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

ParamValues FormCommands::readTxt(const QString& path)
{
    // Through the system's calls, so that a failure tells its cause by errno,
    // worded in Chinese (Qt's texts for it are English).
    const auto failed = [&path](const char* what, int error) {
        return BuildError(what + utf8(path) + "”：" + errnoText(error));
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw failed("无法打开文件“", errno);
    const struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
        throw failed("无法打开文件“", EISDIR);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw failed("无法读取文件“", errno);
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return parseParamFile(bytes);
}

void FormCommands::selectText(const char* choice, const std::string& text)
{
    const int index = form.choice(choice).find(text);
    if (index < 0)
        return;
    const bool changes = index != form.choice(choice).current;
    form.select(choice, index);
    if (changes && std::string(choice) == "select_sectiontype")
        switchSectionType();
}

void FormCommands::setUItext(const ParamValues& v)
{
    const auto setFields = [this](std::initializer_list<const char*> names, const std::vector<Value>& values) {
        std::size_t i = 0;
        for (const char* name : names) {
            if (i >= values.size())
                break;
            form.setField(name, valueText(values[i++]));
        }
    };
    selectText("select_sectiontype", v.sectiontype);
    setFields({"input_H", "input_L1", "input_L2", "input_L3", "input_L4", "input_s1"}, v.front);
    setFields({"input_e1", "input_e2", "input_wideD"}, v.positions);
    setFields({"input_DHLD", "input_DHLH", "input_ZHLD", "input_ZHLH"}, v.diaphragms);
    setFields({"input_H1", "input_H2", "input_H3", "input_H4", "input_T1", "input_T2", "input_B0", "input_B1",
               "input_B2", "input_BxL", "input_BxR", "input_Bs", "input_Bf1", "input_Bf2", "input_K", "input_T3"},
              v.section);
    form.setField("input_name", v.projectname);
    std::string widths;
    for (std::size_t i = 0; i < v.widths.size(); ++i)
        widths += (i > 0 ? "," : "") + valueText(v.widths[i]);
    form.setField("input_XNHLD", widths);
    selectText("select_yansuan", v.yansuan);
    selectText("select_guifan", v.guifan);
    selectText("select_support", v.supportChoice);
    setUItable(v.supportRows, "support");
    setUItable(v.tendon_crosswisedata, "tenden_sw");
    setUItable(v.tendon_negativedata, "tenden_t");
    setUItable(v.steel_ZJdata, "steel_zj");
    setUItable(v.steel_GJdata, "steel_gj");
    setUItable(v.HLgj, "steel_hlgj");
    setUItable(v.HLzj, "steel_hlzj");
    setUItable(v.ConstructionData, "shigong");
    setUItable(v.OperationData, "yunying");
}

FormPlace FormCommands::run()
{
    return guarded([this] {
        const UIdata values = get_labletext();
        // Everything the form alone decides, before the drawing is asked for.
        checkCells();
        checkProjectName();
        checkForm(values);
        // The project's name, without what a file name cannot hold, names
        // the file; one the file system cannot hold is refused now.
        const QString stem = fileNameFrom(qtext(values.data.projectname));
        if (const int bytes = QFile::encodeName(stem + QStringLiteral(".json")).size(); bytes > longestFileName)
            throw BuildError("“项目名称”（input_name）太长：由它得出的文件名有" + numberText(static_cast<long long>(bytes))
                                 + "字节，最多" + numberText(static_cast<long long>(longestFileName)) + "字节",
                             {"input_name"});
        const QString drawing = prompter.openFile(QStringLiteral("选择dxf文件"),
                                                  startFolder(drawingFolder) + QLatin1Char('/'),
                                                  QStringLiteral("AutoCAD 图形交换 (*.dxf)"));
        if (drawing.isEmpty())
            return;
        drawingFolder = folderOf(drawing);
        // Built before the output is asked for: a bad drawing or form stops
        // the command before anything is chosen or written. What it warns of
        // (lines where an axis would stand, on a layer it does not read) is
        // told before the output is asked for, and stops nothing.
        std::vector<std::string> warnings;
        const Spanwork::KQ4Project project = buildProject(values, utf8(drawing), warnings);
        for (const std::string& warning : warnings)
            prompter.warning(QStringLiteral("错误"), qtext(warning) + blanks);
        // The first output goes into the working folder's test_json, which
        // a dialog shown to someone must find to start in it.
        MadeFolders made;
        QString proposed = outputFolder;
        if (proposed.isEmpty()) {
            proposed = QDir::current().absoluteFilePath(QStringLiteral("test_json"));
            if (prompter.showsFolders())
                made.make(proposed);
        }
        // A name without a suffix gets ".json", or the open dialogs that
        // filter by it would hide the file.
        const QString start = existingFolder(proposed);
        const QString proposal = inFolder(start, fittingFileName(start, stem, QStringLiteral("json")));
        const QString path = withDefaultSuffix(prompter.saveFile(QStringLiteral("选择文件保存路径"), proposal,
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
        prompter.about(QStringLiteral("完成"), QStringLiteral("成功生成json文件!   "));
    });
}

FormPlace FormCommands::save()
{
    return guarded([this] {
        // A name without a suffix gets ".txt", or the open dialog's filter
        // would hide the file.
        const QString start = startFolder(paramFolder);
        const QString proposal =
            inFolder(start, fittingFileName(start, fileNameFrom(text("input_name").trimmed()), QStringLiteral("txt")));
        const QString path = withDefaultSuffix(prompter.saveFile(QStringLiteral("另存为"), proposal,
                                                                 QStringLiteral("文本文档(*.txt)"), QStringLiteral("txt")),
                                               QStringLiteral("txt"));
        if (path.isEmpty())
            return;
        const UIdata values = get_labletext();
        checkCells(true);
        checkProjectName();
        save2txt(path, values);
        paramFolder = folderOf(path);
        prompter.about(QStringLiteral("完成"), QStringLiteral("成功保存txt数据文件!   "));
    });
}

FormPlace FormCommands::open()
{
    return guarded([this] {
        const QString path = prompter.openFile(QStringLiteral("选择txt文件"), startFolder(paramFolder) + QLatin1Char('/'),
                                               QStringLiteral("文本文档(*.txt)"));
        if (path.isEmpty())
            return;
        setUItext(readTxt(path));
        // The results belonged to the form before; a fresh window's zeros.
        showStiffness(StiffnessSet{});
        paramFolder = folderOf(path);
        prompter.about(QStringLiteral("完成"), QStringLiteral("读取txt数据文件完毕!   "));
    });
}

FormPlace FormCommands::calculateStiffnessTable()
{
    return guarded([this] { showStiffness(calculateStiffness(readUItable("support"))); });
}

FormPlace FormCommands::switchSectionType()
{
    return guarded([this] {
        const QString type = qtext(form.choice("select_sectiontype").currentText()).trimmed();
        const bool box = type == QStringLiteral("小箱梁");
        if (!box && type != QStringLiteral("T梁"))
            return;
        const auto pick = [box](const char* girder, const char* smallBox) {
            return std::string(box ? smallBox : girder);
        };
        form.setLabel("showH1", pick("H1", "Dwx"));
        form.setLabel("showH2", pick("H2", "Dnx"));
        form.setLabel("showH3", pick("H3", "Dny"));
        form.setLabel("showH4", pick("H4", "Dnx1"));
        form.setField("input_H1", pick("0.2", "0.2"));
        form.setField("input_H2", pick("0.2", "0.15"));
        form.setField("input_H3", pick("0.1", "0.07"));
        form.setField("input_H4", pick("0.9", "0.05"));
        form.setField("input_T3", pick("0", "0.36"));
        if (box) {
            form.setField("input_H", "1.8");
            form.setField("input_T1", "0.18");
            form.setField("input_Bf1", "0.18");
            form.setField("input_Bf2", "0.32");
        }
        form.setField("input_B0", pick("0.175", "0.2"));
        form.setField("input_B1", pick("0.875", "1.2"));
        form.setField("input_B2", pick("0.6", "1"));
        form.setField("input_BxL", pick("1.2", "1.65"));
        form.setField("input_BxR", pick("1.2", "1.65"));
        form.setField("input_K", pick("0", "4"));
        form.setPicture("img_TShapeFront", pick(":/images/TShapeFront.png", ":/images/SmallBoxFront.png"));
        form.setPicture("img_TShapeSection", pick(":/images/TShapeSection.png", ":/images/SmallBoxSection.png"));
    });
}

} // namespace Girderdesk
