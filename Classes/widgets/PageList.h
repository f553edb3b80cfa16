// PageList: the book a page viewer shows. One list object, built by the caller and retained by the
// viewer, which empties it when it goes (pages no one else holds go with it).
#pragma once

#include <initializer_list>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"

template <class Page>
class PageList : public Object {
 public:
  // Autoreleased.
  static PageList* listWithPages(std::initializer_list<Page*> pages = {}) {
    auto* list = autoreleased(new PageList());
    for (Page* p : pages) list->addPage(p);
    return list;
  }

  void addPage(Page* page) { pages_.emplace_back(page); }
  size_t count() const { return pages_.size(); }
  Page* pageAtIndex(size_t i) const { return pages_[i].get(); }
  void removeAllPages() { pages_.clear(); }
  auto begin() const { return pages_.begin(); }
  auto end() const { return pages_.end(); }

 private:
  std::vector<Ref<Page>> pages_;
};
