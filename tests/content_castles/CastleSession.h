#pragma once
// Any castle opened as the game opens it (the games manager builds the shipped room from its
// file) in a temporary data folder, played through the items' own pointer callbacks.
#include <string>

#include "app/GameBootstrap.h"
#include "content_room00/Room00Session.h"
#include "dolls/DollController.h"
#include "engine/input/PointerEvent.h"

class CastleSession : public Room00Session {
protected:
    static constexpr int CASTLES = 9;

    void SetUp() override {
        Room00Session::SetUp();
        app::GameBootstrap::RegisterAllComponents();  // the castles' panels and buttons too
        manager->RoomData.clear();
        for (int i = 0; i < CASTLES; ++i)
            manager->RoomData.emplace_back("Rooms/Room0" + std::to_string(i));
    }
    Room& OpenCastle(int index) {
        manager->IsLoading = true;
        manager->LoadDataRoom(index);
        Frames(12);  // past the parenting delay
        manager->IsLoading = false;
        return *manager->CurrentRoom.Get();
    }
    Item& Named(const std::string& name) {
        for (const auto& ref : manager->CurrentRoom->ListItems)
            if (Item* item = ref.Get(); item && item->GetNode().Name() == name) return *item;
        ADD_FAILURE() << "no item " << name;
        return *manager->CurrentRoom->ListItems.front().Get();
    }
    DollController& Doll(const std::string& name) { return dynamic_cast<DollController&>(Named(name)); }
    // Pressed, held over (x, y) for a few frames (contacts start on a physics step), let go;
    // then `settle` frames pass (two seconds: a fall from the top of the room is over by then).
    void LetGoAt(Item& item, float x, float y, int settle = 120) {
        engine::PointerEvent e;
        item.OnPointerDown(e);
        ASSERT_TRUE(item.CheckDrag()) << item.GetNode().Name() << " cannot be picked up";
        item.GetNode().SetPosition({x, y, item.GetNode().Position().z});
        Frames(5);
        item.OnPointerUp(e);
        Frames(settle);
    }
};
