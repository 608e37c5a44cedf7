#include "girderdesk/window/FormKeys.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace Girderdesk {

namespace {

// Top bar, then each page in tab order; a page of two halves (the basic
// construction) left half first, each top to bottom and every grid row by
// row, left to right.
const char* const tabOrder[] = {
    "input_name", "select_sectiontype", "select_yansuan", "select_guifan", "button_save", "button_open",
    "button_run", "tabWidget",
    // 基本构造, left half
    "input_H", "input_L1", "input_L2", "input_L3", "input_L4", "input_s1", "input_e1", "input_e2", "input_wideD",
    "input_DHLD", "input_DHLH", "input_ZHLD", "input_ZHLH", "input_XNHLD", "steel_gj", "steel_zj",
    // right half
    "input_B0", "input_B1", "input_B2", "input_Bs", "input_BxL", "input_BxR", "input_Bf1", "input_Bf2", "input_T1",
    "input_T2", "input_H1", "input_H2", "input_H3", "input_H4", "input_T3", "input_K", "steel_hlgj", "steel_hlzj",
    // 钢束
    "tenden_sw", "tenden_t", "tenden_pw",
    // 施工及运营信息: the bearing block stands above the two long tables
    "select_support", "support", "calStiffness", "showStiffness", "shigong", "yunying",
    // 使用说明
    "textBrowser"};

bool inside(const QWidget* w, const QWidget* ancestor)
{
    for (; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

// The next (or previous) widget of the window's focus chain that Tab would
// give the focus to, outside the table.
void leave(QTableWidget* table, bool forward)
{
    QWidget* w = table;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // As Qt's own Tab: a widget that hands its focus to a proxy is passed.
        if (!inside(w, table) && w->window() == table->window() && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != table);
}

bool atEdge(const QTableWidget* table, bool forward)
{
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return false;
    return forward ? current.row() == table->rowCount() - 1 && current.column() == table->columnCount() - 1
                   : current.row() == 0 && current.column() == 0;
}

// Watches the table and, as its delegate, the editor of a cell: Tab at the
// last cell (Shift+Tab at the first) commits the cell and leaves the table.
class TabLeavingDelegate : public QStyledItemDelegate {
public:
    explicit TabLeavingDelegate(QTableWidget* table) : QStyledItemDelegate(table), table(table)
    {
        table->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            const bool backtab = key->key() == Qt::Key_Backtab
                                 || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
            if ((tab || backtab) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                && atEdge(table, tab)) {
                if (object != table) {
                    auto* editor = static_cast<QWidget*>(object);
                    emit commitData(editor);
                    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                }
                leave(table, tab);
                return true;
            }
        }
        return object == table ? false : QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QTableWidget* table;
};

// A push button outside a dialog takes Space only.
class EnterClicks : public QObject {
public:
    explicit EnterClicks(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // A held key runs its command once.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) || key->isAutoRepeat())
            return false;
        static_cast<QPushButton*>(object)->click();
        return true;
    }
};

} // namespace

void pressButtonsWithEnter(QWidget* window)
{
    auto* filter = new EnterClicks(window);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

void setFormTabOrder(QWidget* window)
{
    QWidget* previous = nullptr;
    for (const char* name : tabOrder) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (!w)
            continue;
        if (auto* table = qobject_cast<QTableWidget*>(w))
            table->setItemDelegate(new TabLeavingDelegate(table));
        // The tab widget takes the focus on its tab bar; linked by itself it
        // would place the next widget after its pages' children.
        if (QWidget* proxy = w->focusProxy())
            w = proxy;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace Girderdesk
