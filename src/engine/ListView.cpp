/*
 * Keeps an ordered vector of references to the items beside the inner container's own child list,
 * and turns that order into positions. Changes of the items, margin, gravity, size or direction
 * end in refreshView(), which drops items whose parent is no longer the inner container, sizes the
 * container and then walks the items with a cursor. insertCustomItem() and removeItem() drop
 * detached items before they use an index, so an index counts attached items only.
 */
#include "engine/ListView.h"

#include <algorithm>

namespace engine {

ListView* ListView::create() {
    return createWith(new ListView());
}

void ListView::pushBackCustomItem(Widget* item) {
    // The size may still count detached items; insertCustomItem() drops them and clamps the index,
    // so the item is appended all the same.
    insertCustomItem(item, static_cast<int>(items_.size()));
}

void ListView::insertCustomItem(Widget* item, int index) {
    if (!item || item->getParent()) return;
    dropDetachedItems();
    // With three items, index 9 becomes 3 and index -2 becomes 0.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(items_.size())));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), RefPtr<Widget>(item));
    getInnerContainer()->addChild(item);
    refreshView();
}

void ListView::removeItem(int index) {
    dropDetachedItems();
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    // This reference keeps the item alive between the erase and removeFromParent().
    RefPtr<Widget> item = items_[static_cast<std::size_t>(index)];
    items_.erase(items_.begin() + index);
    item->removeFromParent();
    refreshView();
}

void ListView::removeLastItem() {
    removeItem(static_cast<int>(items_.size()) - 1);
}

void ListView::removeAllItems() {
    std::vector<RefPtr<Widget>> old;
    // The list is empty before the first item is detached, while old keeps the items alive until
    // the end.
    old.swap(items_);
    for (auto& item : old) item->removeFromParent();
    refreshView();
}

std::vector<Widget*> ListView::getItems() const {
    std::vector<Widget*> out;
    for (const auto& item : items_)
        if (item->getParent() == getInnerContainer()) out.push_back(item.get());
    return out;
}

Widget* ListView::getItem(int index) const {
    const auto items = getItems();
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(index)];
}

int ListView::getIndex(const Widget* item) const {
    const auto items = getItems();
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = std::max(0.0f, margin);
    refreshView();
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    refreshView();
}

void ListView::setContentSize(Size size) {
    ScrollView::setContentSize(size);
    refreshView();
}

void ListView::setDirection(Direction d) {
    ScrollView::setDirection(d);
    refreshView();
}

void ListView::dropDetachedItems() {
    // An item taken out of the list by removeFromParent is no longer an item.
    std::erase_if(items_, [&](const RefPtr<Widget>& w) { return w->getParent() != getInnerContainer(); });
}

void ListView::refreshView() {
    if (!getInnerContainer()) return;
    dropDetachedItems();
    const bool vertical = getDirection() != Direction::Horizontal;
    float total = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Size s = items_[i]->getContentSize();
        // Margins go between items only: heights 30, 40 and 50 with margin 10 give 30 + 50 + 60 =
        // 140.
        total += (vertical ? s.height : s.width) + (i > 0 ? margin_ : 0);
    }
    const Size view = getContentSize();
    resizeInnerKeepingOffset(vertical ? Size(view.width, total) : Size(total, view.height));
    const Size inner = getInnerContainerSize();

    float cursor = vertical ? inner.height : 0;  // the top edge (vertical) or left edge of the next item
    for (const auto& item : items_) {
        const Size s = item->getContentSize();
        const Vec2 a = item->getAnchorPoint();
        if (vertical) {
            // x is where the anchor point goes, not the left edge. For an item 40 wide with anchor
            // 0.5 in a container 100 wide, Start gives 20, Center 50 and End 80.
            float x = s.width * a.x;
            if (gravity_ == Gravity::Center) x = (inner.width - s.width) / 2 + s.width * a.x;
            if (gravity_ == Gravity::End) x = inner.width - s.width + s.width * a.x;
            // y grows upwards, so the cursor starts at the container's height and falls. From 140,
            // an item 30 high with anchor 0.5 goes to y 125, and a margin of 10 leaves the cursor
            // at 100.
            item->setPosition(x, cursor - s.height * (1 - a.y));
            cursor -= s.height + margin_;
        } else {
            // Start means the top here, which is the high end of y, so End is the formula without
            // an offset.
            float y = inner.height - s.height + s.height * a.y;
            if (gravity_ == Gravity::Center) y = (inner.height - s.height) / 2 + s.height * a.y;
            if (gravity_ == Gravity::End) y = s.height * a.y;
            item->setPosition(cursor + s.width * a.x, y);
            cursor += s.width + margin_;
        }
    }
}

}  // namespace engine
