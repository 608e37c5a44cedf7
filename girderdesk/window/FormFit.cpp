#include "girderdesk/window/FormFit.h"

#include <QApplication>
#include <QByteArrayList>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QTranslator>
#include <QVariant>
#include <QWindow>
#include <QtMath>

#include <cmath>
#include <numeric>
#include <vector>

#include "girderdesk/window/ScreenKeeper.h"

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

// The width each column of a table needs for its header and cell texts, with
// the cells in font.
std::vector<int> columnNeeds(const QTableWidget* table, const QFont& font)
{
    const QHeaderView* header = table->horizontalHeader();
    const int headerMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    std::vector<int> needs;
    for (int c = 0; c < table->columnCount(); ++c) {
        // What a column keeps beside its text (grid line, margins).
        const int beside = table->columnWidth(c) - cellTextRoom(table, c);
        int need = header->minimumSectionSize();
        if (const QTableWidgetItem* head = table->horizontalHeaderItem(c))
            need = qMax(need, advance(header->font(), head->text()) + 2 * headerMargin);
        for (int r = 0; r < table->rowCount(); ++r)
            if (const QTableWidgetItem* item = table->item(r, c))
                need = qMax(need, textWidth(font, item->text()) + beside);
        needs.push_back(need);
    }
    return needs;
}

// Widths of the needs' sum at least, filling room: the columns that need
// less than an even share are widened alike.
std::vector<int> fillRoom(const std::vector<int>& needs, int room)
{
    std::vector<bool> fixed(needs.size(), false);
    double share = 0;
    for (bool changed = true; changed;) {
        changed = false;
        int rest = room;
        int open = 0;
        for (std::size_t c = 0; c < needs.size(); ++c) {
            if (fixed[c])
                rest -= needs[c];
            else
                ++open;
        }
        if (open == 0)
            break;
        share = double(rest) / open;
        for (std::size_t c = 0; c < needs.size(); ++c)
            if (!fixed[c] && needs[c] > share)
                fixed[c] = changed = true;
    }
    std::vector<int> widths;
    for (std::size_t c = 0; c < needs.size(); ++c)
        widths.push_back(fixed[c] ? needs[c] : int(share));
    return widths;
}

// The width the columns of a table share: the viewport's, as the table lays
// it out, also before it has been shown.
int columnRoom(const QTableWidget* table)
{
    const QHeaderView* rows = table->verticalHeader();
    const int rowHeader = rows->isHidden() ? 0 : qMin(qMax(rows->minimumWidth(), rows->sizeHint().width()), rows->maximumWidth());
    return table->width() - 2 * table->frameWidth() - rowHeader;
}

} // namespace

void fitColumnsToTexts(QTableWidget* table)
{
    // The form's own settings, kept from the first fit on: every fit starts
    // from them.
    const char* const fontKey = "girderdeskCellFont";
    const char* const barsKey = "girderdeskScrollBars";
    QHeaderView* header = table->horizontalHeader();
    if (!table->property(fontKey).isValid()) {
        // The fonts and frame as shown, also while the page is hidden.
        table->ensurePolished();
        header->ensurePolished();
        table->verticalHeader()->ensurePolished();
        table->setProperty(fontKey, table->font());
        table->setProperty(barsKey, int(table->horizontalScrollBarPolicy()));
        // The headers keep their font when the cells' font changes.
        for (QHeaderView* h : {header, table->verticalHeader()}) {
            QFont own = h->font();
            own.setFamily(own.family());
            own.setPointSizeF(own.pointSizeF());
            own.setStretch(own.stretch());
            h->setFont(own);
        }
    }
    const QFont formFont = table->property(fontKey).value<QFont>();
    const auto bars = Qt::ScrollBarPolicy(table->property(barsKey).toInt());
    const int columns = table->columnCount();
    const int room = columnRoom(table);
    const auto apply = [&](const QFont& font, const std::vector<int>& widths, Qt::ScrollBarPolicy policy) {
        table->setFont(font);
        // A stretched last column is never narrower than its own size.
        for (int c = 0; c < columns; ++c)
            header->resizeSection(c, widths[std::size_t(c)]);
        table->setHorizontalScrollBarPolicy(policy);
        table->setVerticalScrollBarPolicy(policy);
    };

    // Texts that fit the form's columns leave the table as the form drew it.
    std::vector<int> needs = columnNeeds(table, formFont);
    const int drawn = header->defaultSectionSize();
    bool fits = true;
    for (int c = 0; c < columns; ++c) {
        const bool stretched = header->stretchLastSection() && c == columns - 1;
        fits = fits && needs[std::size_t(c)] <= (stretched ? room - c * drawn : drawn);
    }
    if (fits) {
        apply(formFont, std::vector<int>(std::size_t(columns), drawn), bars);
        return;
    }
    // Else the columns share the room by need, starting from the needs just
    // measured; the cells' font is condensed, then made smaller, until the
    // texts fit.
    QFont font = formFont;
    for (;;) {
        if (std::accumulate(needs.begin(), needs.end(), 0) <= room) {
            apply(font, fillRoom(needs, room), bars);
            return;
        }
        // A font of any stretch is drawn at its normal width.
        const int stretch = font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch();
        if (stretch > narrowestStretch)
            font.setStretch(qMax(narrowestStretch, stretch - 5));
        else if (font.pointSizeF() - 0.5 >= smallestHeaderPoints)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        else
            break;
        needs = columnNeeds(table, font);
    }
    // Too long even so: every text whole, and the table scrolls.
    apply(font, needs, Qt::ScrollBarAsNeeded);
}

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

namespace {

// The dpi of the form's fonts: Qt's logical dpi at 100 %.
const qreal formFontDpi = 96;

// "f1;f2;…" for the screens in Qt's order, by which each must be scaled so
// that it draws the fonts at the form's dpi; empty where none needs it.
QByteArray fontDpiFactors()
{
    QByteArrayList factors;
    bool needed = false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const qreal factor = qMax<qreal>(1, screen->logicalDotsPerInch() / formFontDpi);
        needed = needed || factor > 1.001;
        factors << QByteArray::number(factor, 'g', 6);
    }
    return needed ? factors.join(';') : QByteArray();
}

} // namespace

std::unique_ptr<QApplication> startApplication(int& argc, char** argv)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    // Factors the user set are the user's: left as they are.
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        return app;
    const QByteArray factors = fontDpiFactors();
    if (factors.isEmpty())
        return app;
    // Qt reads the screens' factors when it starts, and only the
    // application object tells the fonts' dpi.
    app.reset();
    qputenv("QT_SCREEN_SCALE_FACTORS", factors);
    return std::make_unique<QApplication>(argc, argv);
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

int textWidth(const QFont& font, const QString& text)
{
    return qCeil(QFontMetricsF(font).horizontalAdvance(text));
}

int cellTextRoom(const QTableWidget* table, int column)
{
    // As the item delegate lays out a cell's text.
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return table->columnWidth(column) - (table->showGrid() ? 1 : 0) - 2 * margin;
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

namespace {

// Room kept around a widget or cell that the scroll area brings into view.
const int viewMargin = 20;

// Scrolls the area so that rect of w is in view, its top left part where it
// is larger than the view. (The area's own ensureWidgetVisible shows a
// field's text cursor only.)
void showRect(QScrollArea* area, const QWidget* w, const QRect& rect)
{
    const QPoint centre = w->mapTo(area->widget(), rect.center());
    area->ensureVisible(centre.x(), centre.y(), rect.width() / 2 + viewMargin, rect.height() / 2 + viewMargin);
    const QPoint topLeft = w->mapTo(area->widget(), rect.topLeft());
    area->ensureVisible(topLeft.x(), topLeft.y(), viewMargin, viewMargin);
}

// A table's current cell with its column header and, where the view holds
// both, its row header, as a field comes with its label; else the table.
void showCell(QScrollArea* area, const QTableWidget* table)
{
    const QModelIndex current = table->currentIndex();
    if (!current.isValid()) {
        showRect(area, table, table->rect());
        return;
    }
    const QRect cell = table->visualRect(current);
    QRect rect(table->viewport()->mapTo(table, cell.topLeft()), cell.size());
    // The headers stand at the table's top and left edges.
    if (const QHeaderView* columns = table->horizontalHeader(); !columns->isHidden())
        rect.setTop(qMin(rect.top(), columns->mapTo(table, QPoint(0, 0)).y()));
    QRect withRow = rect;
    if (const QHeaderView* rows = table->verticalHeader(); !rows->isHidden())
        withRow.setLeft(qMin(rect.left(), rows->mapTo(table, QPoint(0, 0)).x()));
    const QSize view = area->viewport()->size();
    const bool fits = withRow.width() + 2 * viewMargin <= view.width();
    showRect(area, table, fits ? withRow : rect);
}

// The label that names a field: the nearest text just left of it or just
// above it, in the same container (the form sets no buddies).
const QLabel* labelOf(const QWidget* field)
{
    const QWidget* parent = field->parentWidget();
    if (!parent || (!qobject_cast<const QLineEdit*>(field) && !qobject_cast<const QComboBox*>(field)))
        return nullptr;
    // A label this near counts as the field's.
    const int near = 30;
    const QRect f = field->geometry();
    const QLabel* best = nullptr;
    int bestGap = near + 1;
    for (const QLabel* label : parent->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->text().isEmpty() || label->isHidden())
            continue;
        const QRect l = label->geometry();
        const bool above = l.left() <= f.right() && l.right() >= f.left() && l.bottom() <= f.top() + 2;
        const bool left = l.top() <= f.bottom() && l.bottom() >= f.top() && l.right() <= f.left() + 2;
        const int gap = above ? f.top() - l.bottom() : left ? f.left() - l.right() : near + 1;
        if (gap < bestGap) {
            best = label;
            bestGap = gap;
        }
    }
    return best;
}

void showFocus(QScrollArea* area, QWidget* focus)
{
    // A hidden form, a closing window among them, has nothing to show.
    if (!focus || !area->isVisible() || !area->widget()->isAncestorOf(focus))
        return;
    if (auto* table = qobject_cast<QTableWidget*>(focus)) {
        showCell(area, table);
        return;
    }
    QWidget* form = area->widget();
    QRect rect(focus->mapTo(form, QPoint(0, 0)), focus->size());
    if (const QLabel* label = labelOf(focus))
        rect |= QRect(label->mapTo(form, QPoint(0, 0)), label->size());
    showRect(area, form, rect);
}

// The area follows the keyboard's focus: Tab, Shift+Tab, a message that
// names a field, typing into a cell. Under a mouse press it stays where it
// is, or the release (and a double click's second press) would land on
// something else than was aimed at.
class FocusFollower : public QObject {
public:
    explicit FocusFollower(QScrollArea* area) : QObject(area), area(area) { qApp->installEventFilter(this); }

    bool pressing() const { return buttonsDown; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            buttonsDown = static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
            break;
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
            const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                                  || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
            if (keyboard && !buttonsDown && object->isWidgetType())
                showFocus(area, static_cast<QWidget*>(object));
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QScrollArea* area;
    bool buttonsDown = false;
};

// A maximized window takes the whole screen the desktop gives it, past the
// largest size of the restored window, with the form at its size in the
// middle; restored, the window keeps to that largest size again, its form
// at the top left growing with it. The desktop sizes a maximized window by
// the size it allows at the time, and grows it when that is lifted.
class MaximizedFill : public QObject {
public:
    MaximizedFill(QMainWindow* window, QScrollArea* area)
        : QObject(window), window(window), area(area), restoredMost(window->maximumSize())
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            follow();
        else if (event->type() == QEvent::Resize && limitPending)
            limit();
        return false;
    }

private:
    void follow()
    {
        const bool fills = fillsScreen(window);
        if (fills == filling)
            return;
        filling = fills;
        QWidget* form = area->widget();
        if (fills) {
            limitPending = false;
            window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            area->setWidgetResizable(false);
            form->resize(form->minimumSize());
            area->setAlignment(Qt::AlignCenter);
        } else {
            area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            area->setWidgetResizable(true);
            limitPending = true;
            limit();
        }
    }

    // Once the desktop has given the restored window its size back: a limit
    // set while it is still as large as the screen would shrink it to the
    // limit rather than to the size it had.
    void limit()
    {
        if (window->width() > restoredMost.width() || window->height() > restoredMost.height())
            return;
        limitPending = false;
        window->setMaximumSize(restoredMost);
    }

    QMainWindow* window;
    QScrollArea* area;
    const QSize restoredMost;
    bool filling = false;
    bool limitPending = false;
};

} // namespace

void scrollForm(QMainWindow* window)
{
    QWidget* form = window->takeCentralWidget();
    form->setMinimumSize(window->minimumSize());
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("formScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    // The form grows with the window, as it did as the central widget.
    area->setWidgetResizable(true);
    area->setWidget(form);
    window->setCentralWidget(area);
    new MaximizedFill(window, area);
    // The focus moved by the keyboard (Tab, a message, a table left by Tab),
    // and from cell to cell inside a table.
    auto* follower = new FocusFollower(area);
    for (QTableWidget* table : form->findChildren<QTableWidget*>())
        QObject::connect(table, &QTableWidget::currentCellChanged, area, [area, table, follower] {
            QWidget* focus = QApplication::focusWidget();
            if (!follower->pressing() && table->isVisible() && (focus == table || table->isAncestorOf(focus)))
                showCell(area, table);
        });
}

void scrollIntoView(QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            showFocus(area, widget);
            return;
        }
}

QSize clientRoom(const QRect& available, const QMargins& frame, qreal scale)
{
    // In whole native pixels: the logical size of a screen may be rounded
    // up.
    return available.size().shrunkBy(frame + pixelOverhang(available.size(), scale));
}

QRect insideArea(QRect outer, const QRect& available)
{
    outer.moveLeft(qBound(available.left(), outer.left(), available.right() + 1 - outer.width()));
    outer.moveTop(qBound(available.top(), outer.top(), available.bottom() + 1 - outer.height()));
    return outer;
}

namespace {

// The geometry a top-level widget has now: its native window's once the
// desktop shows it, which has a move or resize of the desktop's before the
// widget has taken it.
QRect currentGeometry(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() ? handle->geometry() : window->geometry();
}

// The frame to fit a window with: the one the desktop draws restored where
// the window is restored and that is known.
QMargins fitFrame(QWidget* window, const ScreenChange& change)
{
    const bool restored = !fillsScreen(window);
    return restored && !change.frame.isNull() ? change.frame : windowFrame(window);
}

// The window no larger than room, its client area placed by itself so that
// its frame lies in the area, moved only as far as it must: a window placed
// by its frame once its native window exists is placed by the client
// instead on some desktops, the title bar above the screen. Asked for only
// where it changes: a request for the place the window seems to have would
// take it back there from where the desktop or the program has just moved
// it.
void placeFrame(QWidget* window, const QRect& available, const QMargins& frame, const QSize& room)
{
    const QRect now = currentGeometry(window);
    const QSize size = now.size().boundedTo(room);
    const QRect outer =
        insideArea(QRect(now.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame)), available);
    const QRect client(outer.topLeft() + QPoint(frame.left(), frame.top()), size);
    if (client != now)
        window->setGeometry(client);
}

} // namespace

void keepOnScreen(QWidget* window, const QRect& available, const QMargins& frame)
{
    const qreal scale = window->devicePixelRatioF();
    const QSize room = clientRoom(available, frame, scale);
    // Qt rounds a native geometry to logical pixels: at a fractional scale
    // a frame a logical pixel past the free area lies on it.
    const int rounding = scale == qFloor(scale) ? 0 : 1;
    QRegion free;
    for (const QScreen* screen : QGuiApplication::screens())
        free += screen->availableGeometry().adjusted(-rounding, -rounding, rounding, rounding);
    const QRect client = currentGeometry(window);
    if (client.width() > room.width() || client.height() > room.height()
        || !QRegion(client.marginsAdded(frame)).subtracted(free).isEmpty())
        placeFrame(window, available, frame, room);
}

bool fitToScreen(QMainWindow* window, const QRect& available, const QMargins& frame)
{
    const auto* area = qobject_cast<const QScrollArea*>(window->centralWidget());
    const QSize form = area && area->widget() ? area->widget()->minimumSize() : window->minimumSize();
    const QSize room = clientRoom(available, frame, window->devicePixelRatioF());
    const bool fills = fillsScreen(window);
    // The form's own size again on a screen that holds it. A maximized
    // window is sized by the desktop: it only loses what would keep the
    // desktop from giving it the room, and has the rest back restored. The
    // desktop places a maximized window again when its limits change (at
    // times on another monitor), and a least size past the size it has
    // (one the desktop may have yet to answer) would have Qt ask for a size
    // at the place it had, which the desktop takes for a move onto that
    // place's monitor.
    QSize least = form.boundedTo(room);
    if (fills && least != window->minimumSize())
        least = least.boundedTo(window->minimumSize()).boundedTo(window->size());
    window->setMinimumSize(least);
    if (form.width() <= room.width() && form.height() <= room.height())
        return false;
    if (fills)
        return true;
    // Where it stands with its frame in the area it stays.
    placeFrame(window, available, frame, room);
    return true;
}

QMargins pixelOverhang(const QSize& logical, qreal scale)
{
    // The fewest native pixels that round to the logical length, and the
    // logical length that these hold whole.
    const auto overhang = [scale](int length) {
        const double tolerance = 1e-9;
        const double fewest = std::ceil((length - 0.5) * scale - tolerance);
        if (length * scale - fewest < 0.5 - tolerance)
            return 0;
        return length - int(std::floor(fewest / scale + tolerance));
    };
    return QMargins(0, 0, overhang(logical.width()), overhang(logical.height()));
}

namespace {

// Keeps a window's contents off the pixels that may lie past its native size,
// whatever size the desktop gives it.
class OverhangGuard : public QObject {
public:
    explicit OverhangGuard(QMainWindow* window) : QObject(window), window(window)
    {
        window->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    void fit()
    {
        const QMargins margins = pixelOverhang(window->size(), window->devicePixelRatioF());
        if (window->contentsMargins() != margins)
            window->setContentsMargins(margins);
    }

    QMainWindow* window;
};

// Once for a window (or dialog): true where it has one already.
template <class Child>
bool hasChild(const QObject* parent)
{
    for (QObject* child : parent->children())
        if (dynamic_cast<Child*>(child))
            return true;
    return false;
}

// Once for a window, from its first fit on.
void guardOverhang(QMainWindow* window)
{
    if (!hasChild<OverhangGuard>(window))
        new OverhangGuard(window);
}

// As wide as the frames of the common desktops are at their sides and bottom
// (a resize border, a grip), or wider.
const int assumedBorder = 8;

// The window fitted again to the screen it stands on (ScreenKeeper): true
// where it has its own size, the form's or the room where that is less.
bool keepFitted(QMainWindow* window, const QScreen& screen, const ScreenChange& change)
{
    const QRect available = screen.availableGeometry();
    const QMargins frame = fitFrame(window, change);
    const QSize before = currentGeometry(window).size();
    // Moved only where it is to be kept whole on the screen or came onto
    // another: a user may leave it partly off.
    if ((change.keepInside || change.newScreen) && fitToScreen(window, available, frame))
        guardOverhang(window);
    if (fillsScreen(window))
        return false;
    const QSize own = window->minimumSize();
    if (change.rescaled && currentGeometry(window).size() != own)
        window->resize(own);
    if (change.keepInside)
        keepOnScreen(window, available, frame);
    return before == own;
}

} // namespace

QMargins windowFrame(QWidget* window)
{
    // Known once the native window exists on some desktops, on others only
    // once it is shown; a title bar and a border are assumed until then.
    window->winId();
    const QMargins known = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (!known.isNull())
        return known;
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return QMargins(assumedBorder, title, assumedBorder, assumedBorder);
}

namespace {

// A dialog no larger than room: smaller than its layout would have it
// where the screen is, cut rather than off the screen.
void boundDialog(QWidget* dialog, const QSize& room)
{
    if (QLayout* layout = dialog->layout();
        layout && (layout->minimumSize().width() > room.width() || layout->minimumSize().height() > room.height()))
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    dialog->setMinimumSize(dialog->minimumSize().boundedTo(room));
}

// The dialog fitted again to the screen it stands on: true where it has the
// size it wanted, or the room where that is less.
bool keepDialogFitted(QWidget* dialog, const QSize& wanted, const QScreen& screen, const ScreenChange& change)
{
    const QRect available = screen.availableGeometry();
    const QMargins frame = fitFrame(dialog, change);
    const QSize room = clientRoom(available, frame, dialog->devicePixelRatioF());
    if (change.keepInside || change.newScreen)
        boundDialog(dialog, room);
    const QSize own = wanted.boundedTo(room);
    const QSize before = currentGeometry(dialog).size();
    if (change.rescaled && before != own)
        dialog->resize(own);
    if (change.keepInside)
        keepOnScreen(dialog, available, frame);
    return before == own;
}

} // namespace

void fitDialog(QWidget* dialog, QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QMargins frame = windowFrame(dialog);
    const QSize room = clientRoom(available, frame, dialog->devicePixelRatioF());
    dialog->ensurePolished();
    const QSize wanted = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : dialog->sizeHint();
    boundDialog(dialog, room);
    const QSize size = wanted.boundedTo(room);
    QRect outer(QPoint(), size.grownBy(frame));
    outer.moveCenter(parent ? parent->window()->frameGeometry().center() : available.center());
    outer = insideArea(outer, available);
    dialog->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size));
    if (!hasChild<ScreenKeeper>(dialog))
        new ScreenKeeper(dialog, [dialog, wanted](const QScreen& on, const ScreenChange& change) {
            return keepDialogFitted(dialog, wanted, on, change);
        });
}

void showOnScreen(QMainWindow* window)
{
    // The native window first: its screen, and the frame where the desktop
    // tells it.
    const QMargins frame = windowFrame(window);
    new ScreenKeeper(window, [window](const QScreen& screen, const ScreenChange& change) {
        return keepFitted(window, screen, change);
    });
    if (fitToScreen(window, window->screen()->availableGeometry(), frame)) {
        guardOverhang(window);
        window->showMaximized();
    } else {
        window->show();
    }
}

namespace {

class LightPage : public QObject {
public:
    explicit LightPage(QWidget* page) : QObject(page), page(page)
    {
        connect(qApp, &QGuiApplication::paletteChanged, this, [this] { follow(); });
        follow();
    }

private:
    void follow()
    {
        // The palette it would have of itself: dark where its text is
        // lighter than its background.
        const QPalette inherited = QApplication::palette(page);
        if (inherited.color(QPalette::Base).lightness() < inherited.color(QPalette::Text).lightness())
            page->setPalette(page->style()->standardPalette());
        else if (page->testAttribute(Qt::WA_SetPalette))
            page->setPalette(QPalette());
    }

    QWidget* page;
};

} // namespace

void keepPageLight(QWidget* page) { new LightPage(page); }

} // namespace Girderdesk
