#pragma once
// The ids of one widget that stands on several menus, by menu name, so the game flow can ask
// once whether that widget was the last one released.
#include <map>
#include <string>

class MenuSystem;

class WidgetIdMap {
public:
    WidgetIdMap() = default;
    // `menus` is the menu system that gave the id: the one WasClicked asks.
    WidgetIdMap(int id, const std::string& menuName, const MenuSystem* menus = nullptr)
        : menus(menus) {
        ids[menuName] = id;
    }

    // Every entry of `other` replaces or joins this map's entry for its menu; a map that
    // knows no menu system yet takes the other's.
    void Merge(const WidgetIdMap& other);
    // The id for that menu, or -1 (no widget has it) when the map holds none; nothing is
    // added by asking.
    int GetId(const std::string& menuName) const;
    // Whether this widget, on that menu, received the last button release (of the menu
    // system that gave the ids, or of the one given). A map from no menu system never was.
    bool WasClicked(const std::string& menuName) const;
    bool WasClicked(const std::string& menuName, const MenuSystem& menus) const;
    bool Empty() const { return ids.empty(); }

private:
    std::map<std::string, int> ids;
    const MenuSystem* menus = nullptr;
};
