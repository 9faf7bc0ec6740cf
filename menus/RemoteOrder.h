#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/StringHelpers.h"

// The remote configuration may reorder the modes of the main menu ("modes") and the promoted
// applications ("promo") with a comma-separated list of name fragments.
namespace RemoteOrder {

// At most this many elements of the list are looked at.
constexpr std::size_t kMaxElements = 100;

// Each of the first `kMaxElements` elements of `order` that is not empty moves the first
// remaining item whose key contains it to the end of the result; an element matching nothing
// is skipped; the remaining items follow in their order. An empty order keeps `items` as they are.
template <typename T, typename KeyOf>
[[nodiscard]] std::vector<T> apply(std::vector<T> items, const std::string& order, KeyOf keyOf) {
    std::vector<std::string> elements = split_string(order, ',');
    if (elements.size() > kMaxElements) elements.resize(kMaxElements);
    std::vector<T> ordered;
    ordered.reserve(items.size());
    for (const std::string& element : elements) {
        if (element.empty()) continue;
        for (auto item = items.begin(); item != items.end(); ++item) {
            if (std::string(keyOf(*item)).find(element) == std::string::npos) continue;
            ordered.push_back(std::move(*item));
            items.erase(item);
            break;
        }
    }
    for (T& item : items) ordered.push_back(std::move(item));
    return ordered;
}

}  // namespace RemoteOrder
