#include "girderdesk/FormFit.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTranslator>

namespace Girderdesk {

namespace {

// Smaller than this a header text is no longer comfortable to read; a table
// that would need it keeps its scroll bars instead.
const qreal smallestHeaderPoints = 7.0;
// Texts are condensed at most to this width (percent).
const int narrowestStretch = 70;

int advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// Makes the font of the horizontal header small enough that its line fits the
// height the rows leave, and keeps the header within it; false when it cannot
// be made to fit.
bool fitHeaderHeight(QTableWidget* table)
{
    QHeaderView* header = table->horizontalHeader();
    const int room = table->height() - 2 * table->frameWidth()
        - table->rowCount() * table->verticalHeader()->defaultSectionSize();
    // The headers take the table's font only once the page is shown; measure
    // with that.
    QFont font = table->font();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    if (QFontMetrics(font).height() + 2 * margin > room) {
        while (QFontMetrics(font).height() > room && font.pointSizeF() - 0.5 >= smallestHeaderPoints)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        if (QFontMetrics(font).height() > room)
            return false;
        header->setFont(font);
    }
    header->setMaximumHeight(room);
    return true;
}

// The row headers keep to the width the columns leave; false when one of
// their texts needs more.
bool fitRowHeaderWidth(QTableWidget* table)
{
    const QHeaderView* columns = table->horizontalHeader();
    QHeaderView* rows = table->verticalHeader();
    int used = 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        const bool stretched = columns->stretchLastSection() && c == table->columnCount() - 1;
        used += stretched ? columns->minimumSectionSize() : columns->sectionSize(c);
    }
    const int room = table->width() - 2 * table->frameWidth() - used;
    const int margin = rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows);
    for (int r = 0; r < table->rowCount(); ++r) {
        const QTableWidgetItem* item = table->verticalHeaderItem(r);
        if (item && advance(table->font(), item->text()) + 2 * margin > room)
            return false;
    }
    rows->setMaximumWidth(room);
    return true;
}

void fitTable(QTableWidget* table)
{
    const bool fits = fitHeaderHeight(table) && fitRowHeaderWidth(table);
    if (fits) {
        table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

// Fixed labels, buttons, choices and fields whose text is wider than they are.
void fitText(QWidget* widget, const QString& text)
{
    const int room = textRoom(widget);
    QFont font = widget->font();
    if (text.isEmpty() || advance(font, text) <= room)
        return;
    int stretch = 100;
    while (advance(font, text) > room && stretch > narrowestStretch)
        font.setStretch(--stretch);
    widget->setFont(font);
}

} // namespace

QString widestItem(const QComboBox* box)
{
    QString widest;
    for (int i = 0; i < box->count(); ++i)
        if (advance(box->font(), box->itemText(i)) > advance(box->font(), widest))
            widest = box->itemText(i);
    return widest;
}

QStringList formFontSubstitutes()
{
    return {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Serif CJK SC"),
            QStringLiteral("Noto Sans CJK SC")};
}

void prepareHighDpi()
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // 144 dpi scales by 1.5, not by 2: the form keeps its proportions.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

bool installQtTranslations()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The form is Chinese whatever the desktop's language.
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void prepareApplication(const QString& onlyFamily)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installQtTranslations();
    const QString family = QStringLiteral("宋体");
    QFont::removeSubstitutions(family);
    QFont::insertSubstitutions(family, onlyFamily.isEmpty() ? formFontSubstitutes() : QStringList{onlyFamily});
}

int textRoom(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        // The style draws the current text one pixel inside the edit field.
        return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width() - 2;
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->contentsRect();
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        const QMargins margins = edit->textMargins();
        // A line edit keeps two pixels free at each side of its text.
        return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - margins.left()
               - margins.right() - 2 * 2;
    }
    return widget->width();
}

void fitForm(QWidget* window)
{
    // Grids place their labels only when activated; the fit needs the places.
    for (QLayout* layout : window->findChildren<QLayout*>())
        layout->activate();
    for (QTableWidget* table : window->findChildren<QTableWidget*>())
        fitTable(table);
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->pixmap(Qt::ReturnByValue).isNull() && !label->wordWrap())
            fitText(label, label->text());
    for (QPushButton* button : window->findChildren<QPushButton*>())
        fitText(button, button->text());
    for (QComboBox* box : window->findChildren<QComboBox*>())
        fitText(box, widestItem(box));
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (!edit->parentWidget() || !qobject_cast<QComboBox*>(edit->parentWidget()))
            fitText(edit, edit->text());
}

} // namespace Girderdesk
