/*
 * Reads the form's description, XML held in the program's resources, into a Form without creating
 * any Qt widget. uiForm enters the root element; readInside searches elements that are not
 * widgets, and readWidget gathers one widget and adds it to the Form by its class. The two call
 * each other, so widgets nested at any depth are found. Each reader starts on an element's start
 * tag and stops at its end tag, which keeps the loops of its callers in step.
 */
#include "girderdesk/commands/UiForm.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <QFile>
#include <QXmlStreamReader>

#include "girderdesk/commands/QtText.h"

// Outside any namespace, as Qt's resources must be registered.
static void registerFormResource() { Q_INIT_RESOURCE(form); }

namespace Girderdesk {

namespace {

// What the form takes of one widget of UI.ui.
struct Widget {
    QString kind;
    std::string name;
    std::string text;
    int currentIndex = 0;
    FormChoice choice;
    FormTable table;
};

// The value of a <property> of text or number, as the widgets get it.
std::string propertyText(QXmlStreamReader& xml)
{
    // Stays empty when the property holds neither kind of element; as a currentIndex that converts
    // to 0.
    std::string text;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("string") || xml.name() == QLatin1String("number"))
            text = utf8(xml.readElementText());
        else
            xml.skipCurrentElement();
    }
    return text;
}

// The text property of an element (a combo box's item, a table's header or
// cell), empty where it has none.
std::string itemText(QXmlStreamReader& xml)
{
    std::string text;
    while (xml.readNextStartElement()) {
        const bool textProperty = xml.name() == QLatin1String("property")
                                  && xml.attributes().value(QLatin1String("name")) == QLatin1String("text");
        if (textProperty)
            text = propertyText(xml);
        else
            xml.skipCurrentElement();
    }
    return text;
}

void readWidget(QXmlStreamReader& xml, Form& form);

// The widgets inside an element that is not one (a layout and its items).
void readInside(QXmlStreamReader& xml, Form& form)
{
    // The loop ends at this element's end tag, but also on an XML error, so a broken document
    // unwinds the whole recursion quietly.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("widget"))
            readWidget(xml, form);
        else
            readInside(xml, form);
    }
}

void readWidget(QXmlStreamReader& xml, Form& form)
{
    Widget w;
    w.kind = xml.attributes().value(QLatin1String("class")).toString();
    w.name = utf8(xml.attributes().value(QLatin1String("name")).toString());
    const bool combo = w.kind == QLatin1String("QComboBox");
    const bool table = w.kind == QLatin1String("QTableWidget");
    while (xml.readNextStartElement()) {
        const auto tag = xml.name();
        if (tag == QLatin1String("widget")) {
            // An inner widget is added to the form before the one around it, which is added only
            // after its own end tag.
            readWidget(xml, form);
        } else if (tag == QLatin1String("property")) {
            const auto property = xml.attributes().value(QLatin1String("name"));
            if (property == QLatin1String("text"))
                w.text = propertyText(xml);
            else if (property == QLatin1String("currentIndex"))
                w.currentIndex = QString::fromStdString(propertyText(xml)).toInt();
            else
                xml.skipCurrentElement();
        } else if (combo && tag == QLatin1String("item")) {
            w.choice.items.push_back(itemText(xml));
        } else if (table && tag == QLatin1String("row")) {
            // Headers carry no index of their own: their order in the document is their row or
            // column number.
            w.table.rowHeaders.push_back(itemText(xml));
        } else if (table && tag == QLatin1String("column")) {
            w.table.columnHeaders.push_back(itemText(xml));
        } else if (table && tag == QLatin1String("item")) {
            const int row = xml.attributes().value(QLatin1String("row")).toInt();
            const int column = xml.attributes().value(QLatin1String("column")).toInt();
            const std::string text = itemText(xml);
            if (row >= 0 && column >= 0) {
                // Cells grow on demand: a first item at row 2, column 3 makes three rows, the last
                // with four cells. Rows can therefore differ in length or be missing at the end.
                if (w.table.cells.size() <= static_cast<std::size_t>(row))
                    w.table.cells.resize(static_cast<std::size_t>(row) + 1);
                std::vector<Item>& cells = w.table.cells[static_cast<std::size_t>(row)];
                if (cells.size() <= static_cast<std::size_t>(column))
                    cells.resize(static_cast<std::size_t>(column) + 1);
                cells[static_cast<std::size_t>(column)] = text;
            }
        } else {
            readInside(xml, form);
        }
    }
    // A widget without a name is dropped here, but those inside it have already been added.
    if (w.name.empty())
        return;
    if (w.kind == QLatin1String("QLineEdit")) {
        form.addField(w.name, w.text);
    } else if (w.kind == QLatin1String("QLabel")) {
        form.addLabel(w.name, w.text);
    } else if (combo) {
        // A combo box stands on its first item unless the form names another.
        const int count = static_cast<int>(w.choice.items.size());
        // With three items an index of 2 is kept, while 5 or -1 becomes 0; with no items the
        // choice is -1.
        w.choice.current = count == 0 ? -1 : w.currentIndex >= 0 && w.currentIndex < count ? w.currentIndex : 0;
        form.addChoice(w.name, std::move(w.choice));
    } else if (table) {
        form.addTable(w.name, std::move(w.table));
    }
}

} // namespace

Form uiForm()
{
    // Comes before the file is opened, as the ":/" path is looked up among the registered
    // resources.
    registerFormResource();
    QFile file(QStringLiteral(":/form/UI.ui"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("the program holds no form (UI.ui)");
    QXmlStreamReader xml(&file);
    Form form;
    if (xml.readNextStartElement())
        readInside(xml, form);
    // Asked only after the walk, which ends alike on an error and at the proper end; a partly
    // filled form is never returned.
    if (xml.hasError())
        throw std::logic_error("the form (UI.ui) does not read: " + utf8(xml.errorString()));
    return form;
}

} // namespace Girderdesk
