#pragma once
// Private to the renderer: a stable sort in place for the few elements of a frame's lists
// (cameras), which std::stable_sort would sort through a buffer taken from the heap.
#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void InsertionSort(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

}  // namespace engine
