/*
 * Keeps one widget's id for each menu name and answers whether it was last released on a menu, by
 * asking the stored menu system or a given one.
 */
#include "ui/WidgetIdMap.h"

#include "ui/MenuSystem.h"

void WidgetIdMap::Merge(const WidgetIdMap& other) {
    for (const auto& [menu, id] : other.ids) ids[menu] = id;
    // A menu system already held is kept over the other's.
    if (!menus) menus = other.menus;
}

int WidgetIdMap::GetId(const std::string& menuName) const {
    const auto found = ids.find(menuName);
    return found == ids.end() ? -1 : found->second;
}

bool WidgetIdMap::WasClicked(const std::string& menuName) const {
    return menus && WasClicked(menuName, *menus);
}

bool WidgetIdMap::WasClicked(const std::string& menuName, const MenuSystem& menus) const {
    const auto found = ids.find(menuName);
    return found != ids.end() && menus.IsLastReleased(found->second);
}
