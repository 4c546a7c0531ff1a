// The forms' controls on the desktop: a list view mirrored in its list,
// rebuilt in place and scrolled only as far as it must.
#include "qt/FormWidgets.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "qt/ControlWidgets.h"
#include "qt/QtHost.h"

namespace q {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void FormWidgets::SyncList(ListView& lv, QTreeWidget& tree) {
    const int tppX = host_.TwipsPerPixelX();
    const QSignalBlocker quiet(&tree);
    tree.setSelectionMode(lv.MultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    tree.setEditTriggers(lv.LabelEdit == lvwAutomatic ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                                      : QAbstractItemView::NoEditTriggers);
    tree.setHeaderHidden(lv.View != lvwReport);
    // The selection stays as bright while another control has the focus.
    QPalette pal = tree.palette();
    const QPalette::ColorGroup shown = lv.HideSelection ? QPalette::Inactive : QPalette::Active;
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(shown, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(shown, QPalette::HighlightedText));
    tree.setPalette(pal);

    QStringList headers;
    for (const auto& col : lv.ColumnHeaders()) headers << Q(col.Text);
    tree.setColumnCount(std::max(1, int(headers.size())));
    tree.setHeaderLabels(headers);

    // Rows are rebuilt in place while nothing is painted, so the list never
    // shows a half-built state and keeps its scroll position.
    QScrollBar* bar = tree.verticalScrollBar();
    const int scroll = bar ? bar->value() : 0;
    const int currentBefore = tree.currentItem() ? tree.indexOfTopLevelItem(tree.currentItem()) + 1 : 0;
    tree.setUpdatesEnabled(false);
    bool changed = tree.topLevelItemCount() != lv.Count();
    while (tree.topLevelItemCount() > lv.Count()) delete tree.takeTopLevelItem(tree.topLevelItemCount() - 1);
    for (int i = 1; i <= lv.Count(); ++i) {
        QTreeWidgetItem* item = i <= tree.topLevelItemCount() ? tree.topLevelItem(i - 1) : new QTreeWidgetItem(&tree);
        const ListItem& row = lv.Item(i);
        for (int col = 0; col < tree.columnCount(); ++col) {
            const QString text = Q(col == 0 ? row.Text : row.SubItem(col));
            if (item->text(col) == text) continue;
            item->setText(col, text);
            changed = true;
        }
        if (item->isSelected() != row.Selected) item->setSelected(row.Selected);
    }
    std::vector<int> widths;
    for (const auto& col : lv.ColumnHeaders()) widths.push_back(col.Width / tppX);
    static_cast<ListBox&>(tree).SetWidths(std::move(widths), changed);
    QTreeWidgetItem* current = lv.SelectedIndex() >= 1 && lv.SelectedIndex() <= lv.Count()
                                   ? tree.topLevelItem(lv.SelectedIndex() - 1)
                                   : nullptr;
    if (current) tree.setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    if (bar) bar->setValue(scroll);
    // A list made again on another current row (its load selects the first)
    // shows that row, moved only as far as it must. One made again on the
    // same row, as the clock's rebuilds mostly are, stays where the player
    // scrolled it.
    if (tree.property("rebuilds") != QVariant(lv.Rebuilds())) {
        if (current && currentBefore != lv.SelectedIndex()) tree.scrollToItem(current);
        tree.setProperty("rebuilds", lv.Rebuilds());
    }
    const QVariant seen = tree.property("visibleRequests");
    if (lv.VisibleRow() >= 1 && lv.VisibleRow() <= lv.Count() && (!seen.isValid() || seen.toInt() != lv.VisibleRequests()))
        tree.scrollToItem(tree.topLevelItem(lv.VisibleRow() - 1));
    tree.setProperty("visibleRequests", lv.VisibleRequests());
    tree.setUpdatesEnabled(true);
}

}  // namespace q
