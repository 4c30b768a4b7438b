#pragma once
// A scroll view whose children are a list of items laid out one after the other from the top (or,
// horizontal, from the left), with a margin between neighbours. The list lays itself out again on
// every change of its items.
#include <vector>

#include "engine/RefPtr.h"
#include "engine/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
  public:
    // Where items sit across the list: vertical lists Start = left, horizontal lists Start = top.
    enum class Gravity { Start, Center, End };

    static ListView* create();

    void pushBackCustomItem(Widget* item);
    // An index past the end appends; a negative one inserts at the front.
    void insertCustomItem(Widget* item, int index);
    // An index out of range removes nothing.
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    std::vector<Widget*> getItems() const;
    Widget* getItem(int index) const;
    int getIndex(const Widget* item) const;
    std::size_t getItemCount() const { return items_.size(); }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);
    Gravity getGravity() const { return gravity_; }

    // Places every item and sizes the inner container to hold them, keeping the scroll offset.
    virtual void refreshView();

    void setContentSize(Size size) override;
    void setDirection(Direction d) override;

  protected:
    ListView() = default;

  private:
    void dropDetachedItems();

    std::vector<RefPtr<Widget>> items_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::Center;
};

}  // namespace engine
