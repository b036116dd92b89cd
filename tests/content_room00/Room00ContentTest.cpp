// Castle 0's room content (written by tools/make_room00.py): every template loads, the
// item order (the save format) holds, and tags, physics layers, levels, colliders, bodies
// and drawing orders agree with the item rules. The last test builds the room with the
// room code and checks that the layers it ends with are the ones the templates carry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Room00Registration.h"
#include "core/SingletonRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/store/DataFolder.h"
#include "engine/scene/World.h"
#include "dolls/DollController.h"
#include "dolls/ItemHairDying.h"
#include "dolls/LipItem.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "room/ItemLayers.h"
#include "room/Room.h"

using namespace engine;

namespace {

constexpr const char* FOLDER = "DataInRoom/DataRoom00";

// The save format: record i of a castle's file belongs to item i. These ids were shipped;
// new items may only be appended after them.
const std::vector<std::string> SHIPPED_ORDER = {
    "BG_Floor0", "BG_Floor1", "BG_Floor2", "BG_Attic", "BG_Ground0", "BG_Ground1", "BG_Wall0",
    "BG_Wall1", "BG_Rug", "Sofa", "Teddy", "Basket", "Ball", "Duck", "Blocks", "ToyCar",
    "Table01", "Book02", "Chair01", "Chair02", "Shelf01", "Plate02", "Apple", "Orange", "Cup02",
    "Banana", "PictureFrame", "Clock", "Closet", "MirrorTable", "Bed", "Table02", "Pillow",
    "Mirror", "Shelf02", "Plate01", "Cake", "Teapot", "Cup01", "Book01", "PlantPot", "Dresser",
    "Vase", "Grapes"};

struct Entry {
    std::shared_ptr<const Template> Blueprint;
    const Template::NodeSpec* Root = nullptr;
    const Item* Proto = nullptr;
};

template <class T>
const T* Find(const Template::NodeSpec& node) {
    for (const auto& slot : node.Components)
        if (auto* c = dynamic_cast<const T*>(slot.Prototype.get())) return c;
    return nullptr;
}

class Room00ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterRoom00Components();
        Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        Resources::ClearCache();
        std::string error;
        auto all = Resources::LoadAll(FOLDER, &error);
        _loadError = new std::string(error);
        _items = new std::vector<Entry>();
        _byName = new std::map<std::string, int>();
        for (auto& t : all) {
            Entry e;
            e.Blueprint = t;
            if (t) {
                e.Root = &t->Nodes().front();
                e.Proto = Item::PrototypeOf(*t);
                (*_byName)[e.Root->Name] = static_cast<int>(_items->size());
            }
            _items->push_back(e);
        }
    }
    static void TearDownTestSuite() {
        delete _items;
        delete _byName;
        delete _loadError;
    }
    static const std::vector<Entry>& Items() { return *_items; }
    static const Entry& ByName(const std::string& name) { return (*_items)[_byName->at(name)]; }
    static bool Has(const std::string& name) { return _byName->count(name) > 0; }

    static inline std::vector<Entry>* _items = nullptr;
    static inline std::map<std::string, int>* _byName = nullptr;
    static inline std::string* _loadError = nullptr;
};

TEST_F(Room00ContentTest, EveryTemplateLoadsWithAnItem) {
    EXPECT_EQ(*_loadError, "");
    ASSERT_GE(Items().size(), 30u);
    for (size_t i = 0; i < Items().size(); ++i) {
        const Entry& e = Items()[i];
        ASSERT_NE(e.Blueprint, nullptr) << "item template " << i << " did not load";
        EXPECT_NE(e.Proto, nullptr) << e.Root->Name << " has no Item";
    }
    size_t playable = 0;
    for (const Entry& e : Items())
        if (e.Proto && e.Proto->IsDrag) ++playable;
    EXPECT_GE(playable, 30u) << "fewer than 30 things to play with";
}

TEST_F(Room00ContentTest, OrderKeepsEveryShippedIdAndMatchesTheGenerator) {
    auto paths = Resources::TemplatePaths(FOLDER);
    ASSERT_GE(paths.size(), SHIPPED_ORDER.size());
    for (size_t i = 0; i < SHIPPED_ORDER.size(); ++i) {
        EXPECT_EQ(paths[i], std::string(FOLDER) + "/" + SHIPPED_ORDER[i]) << "item id " << i << " moved";
        if (Items()[i].Root) {
            EXPECT_EQ(Items()[i].Root->Name, SHIPPED_ORDER[i]);
        }
    }
    // After loading, the room re-layers the children of a "Table" at item 31 once more.
    EXPECT_EQ(Items()[Room::TABLE_ITEM_ID].Root->Tag, "Table");

    // The committed files are what the generator writes (skipped where Python is missing).
    const auto tool = std::filesystem::path(PLAYHOUSE_CONTENT_DIR).parent_path() / "tools" / "make_room00.py";
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 to run " << tool;
    const std::string cmd = "python3 '" + tool.string() + "' --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "content/DataInRoom/DataRoom00 is out of date: run " << tool;
}

TEST_F(Room00ContentTest, TagsLayersAndLevelsAsDesigned) {
    struct Case {
        const char* Name;
        const char* Tag;
        const char* Layer;
        int Level;
        bool IsDrag;
        const char* Parent;  // nullptr: lies in the room
        Configs::ITEM_DATA_TYPE Type = Configs::ITEM_DATA_TYPE::ITEM;
    };
    using T = Configs::ITEM_DATA_TYPE;
    const Case cases[] = {
        {"BG_Floor0", "BG", "Default", 3, false, nullptr},
        {"BG_Ground0", "Ground", "Default", 3, false, nullptr},
        {"BG_Ground1", "Ground", "Default", 3, false, nullptr},
        {"BG_Wall0", "Wall", "Default", 3, false, nullptr},
        {"BG_Wall1", "Wall", "Default", 3, false, nullptr},
        {"BG_Rug", "BG", "Default", 3, false, nullptr},
        {"Sofa", "Sofa", "Layer3", 3, true, nullptr},
        {"Teddy", "Untagged", "Default", 1, true, "Sofa"},
        {"Basket", "Basket", "Layer3", 2, true, nullptr},
        {"Ball", "Untagged", "Default", 1, true, "Basket"},
        {"Duck", "Untagged", "Default", 1, true, "Basket"},
        {"Table01", "Table", "Layer2", 3, true, nullptr},
        {"Table02", "Table", "Layer2", 3, true, nullptr},
        {"Chair01", "Chair", "Layer3", 3, true, nullptr},
        {"Chair02", "Chair", "Layer3", 3, true, nullptr},
        {"Shelf01", "Shelf", "Layer2", 2, false, nullptr},
        {"Shelf02", "Shelf", "Layer2", 2, false, nullptr},
        {"Dresser", "Dresser", "Layer2", 3, true, nullptr},
        {"Plate01", "Disk", "Layer2", 1, true, "Table02"},
        {"Plate02", "Disk", "Layer2", 1, true, "Shelf01"},
        {"Cake", "Cake", "Default", 0, true, "Plate01", T::EATABLE},
        {"Cup01", "TeaCup", "Default", 0, true, "Table02", T::HOLDABLE},
        {"Teapot", "Teapot", "Default", 1, true, "Table02"},
        {"Apple", "Untagged", "Default", 0, true, "Plate02", T::EATABLE},
        {"Book02", "Untagged", "Default", 1, true, "Table01"},
        {"Closet", "Closet", "Default", 3, true, nullptr},
        {"MirrorTable", "Vanity", "Layer2", 3, true, nullptr},
        {"Mirror", "Mirror", "Default", 3, false, nullptr},
        {"Bed", "Bed", "Layer3", 3, true, nullptr},
        {"Pillow", "Untagged", "Default", 1, true, "Bed"},
        {"Vase", "Untagged", "Default", 1, true, "Dresser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Has(c.Name));
        const Entry& e = ByName(c.Name);
        EXPECT_EQ(e.Root->Tag, c.Tag);
        EXPECT_EQ(e.Root->Layer, Layers::NameToLayer(c.Layer));
        ASSERT_NE(e.Proto, nullptr);
        EXPECT_EQ(e.Proto->Level, c.Level);
        EXPECT_EQ(e.Proto->IsDrag, c.IsDrag);
        EXPECT_EQ(e.Proto->Type, c.Type);
        EXPECT_EQ(e.Proto->IdParent, c.Parent ? _byName->at(c.Parent) : Item::NO_ID);
    }
    // The vanity's glass carries the mirror-table tag.
    bool glass = false;
    for (const auto& n : ByName("MirrorTable").Blueprint->Nodes())
        glass |= n.Name == "Glass" && n.Tag == "MirrorTable" && !n.Components.empty();
    EXPECT_TRUE(glass);
    // Seats sit dolls on their centre point.
    for (const char* seat : {"Chair01", "Chair02", "Sofa"}) {
        const Entry& e = ByName(seat);
        bool hasCenter = false;
        for (const auto& n : e.Blueprint->Nodes()) hasCenter |= n.Name == "Center" && n.Parent == 0;
        EXPECT_TRUE(hasCenter) << seat;
    }
}

TEST_F(Room00ContentTest, ParentsAreHigherReceiversAndLevelsStayBelowFour) {
    const int layer2 = Layers::NameToLayer("Layer2"), layer3 = Layers::NameToLayer("Layer3");
    for (const Entry& e : Items()) {
        ASSERT_NE(e.Proto, nullptr);
        SCOPED_TRACE(e.Root->Name);
        EXPECT_GE(e.Proto->Level, 0);
        EXPECT_LT(e.Proto->Level, Item::START_TEMP_LEVEL);
        if (e.Proto->IdParent == Item::NO_ID) continue;
        ASSERT_GE(e.Proto->IdParent, 0);
        ASSERT_LT(e.Proto->IdParent, static_cast<int>(Items().size()));
        const Entry& p = Items()[e.Proto->IdParent];
        EXPECT_TRUE(p.Root->Layer == layer2 || p.Root->Layer == layer3) << "parent " << p.Root->Name;
        EXPECT_NE(p.Root->Tag, e.Root->Tag) << "a receiver never takes a thing with its own tag";
        EXPECT_LT(e.Proto->Level, p.Proto->Level) << "parent " << p.Root->Name;
    }
}

// Sprite, trigger collider of the sprite's shape, sorting order = IndexLayer; room pieces
// are drawn below every item.
TEST_F(Room00ContentTest, EveryItemHasSpriteTriggerOfItsShapeAndBodyWhenMovable) {
    int lowestItemLayer = 1000, highestRoomPieceLayer = -1000;
    for (const Entry& e : Items()) {
        SCOPED_TRACE(e.Root->Name);
        const auto* sprite = Find<SpriteRenderer>(*e.Root);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->GetSprite(), nullptr);
        EXPECT_EQ(sprite->SortingOrder(), e.Proto->IndexLayer);
        // What the player moves rests on a kinematic body; what never moves has none, so a
        // thing falling into it cannot make it "land" and re-layer itself.
        const auto* body = Find<Rigidbody2D>(*e.Root);
        if (e.Proto->IsDrag) {
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->IsKinematic());
            EXPECT_TRUE(body->FreezeRotation());
        } else {
            EXPECT_EQ(body, nullptr);
        }

        // Receivers also reach a little above their surface, where things are set down.
        const Vec2 size = sprite->GetSprite()->WorldSize();
        const bool receiver = e.Root->Layer == Layers::NameToLayer("Layer2") || e.Root->Layer == Layers::NameToLayer("Layer3");
        const float above = receiver ? 0.7f : 0.01f;
        if (const auto* box = Find<BoxCollider2D>(*e.Root)) {
            EXPECT_TRUE(box->IsTrigger());
            EXPECT_NEAR(box->Size().x, size.x, 0.011f);
            const float bottom = box->Offset().y - box->Size().y / 2, top = box->Offset().y + box->Size().y / 2;
            EXPECT_NEAR(bottom, -size.y / 2, 0.011f);
            EXPECT_GE(top, size.y / 2 - 0.011f);
            EXPECT_LE(top, size.y / 2 + above);
            EXPECT_EQ(box->Offset().x, 0);
        } else if (const auto* poly = Find<PolygonCollider2D>(*e.Root)) {
            EXPECT_TRUE(poly->IsTrigger());
            ASSERT_GE(poly->Points().size(), 3u);
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (Vec2 p : poly->Points()) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            // The outline stays on the sprite and spans most of it.
            EXPECT_GE(minX, -size.x / 2 - 0.01f);
            EXPECT_LE(maxX, size.x / 2 + 0.01f);
            EXPECT_GE(minY, -size.y / 2 - 0.01f);
            EXPECT_LE(maxY, size.y / 2 + above);
            EXPECT_GT(maxX - minX, size.x * 0.9f);
            // Where the picture's top is left to riding zones that take no presses (the
            // seesaw's seats), the outline and those zones together span it.
            for (const auto& child : e.Blueprint->Nodes()) {
                const auto* zone = Find<BoxCollider2D>(child);
                if (child.Parent != 0 || !zone || child.Layer != Layers::NameToLayer("Ignore Raycast")) continue;
                EXPECT_LE(child.Position.y + zone->Size().y / 2, size.y / 2 + 0.01f) << child.Name << " leaves the picture";
                maxY = std::max(maxY, child.Position.y + zone->Size().y / 2);
            }
            EXPECT_GT(maxY - minY, size.y * 0.6f);
        } else {
            ADD_FAILURE() << "no box or polygon collider";
        }
        const std::string& tag = e.Root->Tag;
        const bool roomPiece = tag == "Ground" || tag == "Wall" || e.Root->Name.rfind("BG_Floor", 0) == 0 ||
                               e.Root->Name == "BG_Attic";
        if (roomPiece) highestRoomPieceLayer = std::max(highestRoomPieceLayer, e.Proto->IndexLayer);
        else lowestItemLayer = std::min(lowestItemLayer, e.Proto->IndexLayer);
    }
    EXPECT_LT(highestRoomPieceLayer, lowestItemLayer);
    // The sofa is authored at the size its tag gives it.
    EXPECT_FLOAT_EQ(ByName("Sofa").Root->Scale.x, ItemLayers::SOFA_SCALE);
}

// Height layering covers y in (-5,0), (0,2) and (10,17) only, so everything standing on a
// floor has its centre there, and no standing thing has its centre over a wall zone.
// An item whose centre is over a wall must not reach down into the Ground strip below it:
// it would start falling while already inside that trigger and never be stopped.
TEST_F(Room00ContentTest, FloorsWallsAndHeightBandsFitTogether) {
    struct Zone {
        float Bottom, Top;
    };
    auto zoneOf = [&](const char* name) {
        const Entry& e = ByName(name);
        const float h = Find<SpriteRenderer>(*e.Root)->GetSprite()->WorldSize().y * e.Root->Scale.y;
        return Zone{e.Root->Position.y - h / 2, e.Root->Position.y + h / 2};
    };
    const Zone ground0 = zoneOf("BG_Ground0"), ground1 = zoneOf("BG_Ground1");
    const Zone wall0 = zoneOf("BG_Wall0"), wall1 = zoneOf("BG_Wall1");
    EXPECT_LT(ground0.Top, ground1.Bottom);
    EXPECT_LE(wall0.Top, ground1.Top);
    EXPECT_GE(wall1.Top, Item::MAX_Y);  // up to where anything can be dragged
    EXPECT_TRUE(ItemLayers::LayerForHeight(ground0.Top + 0.2f).has_value());
    EXPECT_TRUE(ItemLayers::LayerForHeight(ground1.Top + 0.2f).has_value());

    float tallest = 0;
    for (const Entry& e : Items()) {
        if (!e.Proto->IsDrag) continue;
        const Vec2 size = Find<SpriteRenderer>(*e.Root)->GetSprite()->WorldSize();
        tallest = std::max(tallest, size.y * e.Root->Scale.y);
        const float y = e.Root->Position.y;
        if (e.Proto->IdParent != Item::NO_ID || e.Root->Name.find("BG") != std::string::npos) continue;
        const float bottom = y - size.y * e.Root->Scale.y / 2;
        const bool onFloor0 = std::abs(bottom - ground0.Top) < 1.0f, onFloor1 = std::abs(bottom - ground1.Top) < 1.0f;
        if (!onFloor0 && !onFloor1) continue;  // hangs on a wall
        SCOPED_TRACE(e.Root->Name);
        EXPECT_TRUE(ItemLayers::LayerForHeight(y).has_value()) << "centre y " << y;
        EXPECT_FALSE(y >= wall0.Bottom && y <= wall0.Top) << "centre y " << y << " over wall 0";
        EXPECT_FALSE(y >= wall1.Bottom && y <= wall1.Top) << "centre y " << y << " over wall 1";
    }
    constexpr float DOLL_HEIGHT = 3.3f;  // the dolls added later are about this tall
    tallest = std::max(tallest, DOLL_HEIGHT);
    EXPECT_GT(wall0.Bottom - ground0.Top, tallest / 2);
    EXPECT_GT(wall1.Bottom - ground1.Top, tallest / 2);
    EXPECT_GT(wall1.Bottom, ground1.Top);
}

TEST_F(Room00ContentTest, RoomTemplateNamesItsObjectsNode) {
    std::string error;
    auto room = Resources::Load("Rooms/Room00", error);
    ASSERT_NE(room, nullptr) << error;
    const auto* r = Find<Room>(room->Nodes().front());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CountDoll, 3);
    EXPECT_EQ(r->CountItemAds, 1);
    bool hasObjects = false;
    for (const auto& n : room->Nodes()) hasObjects |= n.Name == "Objects" && n.Parent == 0;
    EXPECT_TRUE(hasObjects);
}

// Built by the room code, fresh (no save file): after the parenting pass every item shows
// the layer its template carries and hangs under its template parent.
TEST_F(Room00ContentTest, FreshRoomEndsWithTheTemplateLayersAndParents) {
    SingletonRegistry::ResetAllForTests();
    World world;
    Physics2D physics(world);
    GamesManager* games = GamesManager::Instance();
    ASSERT_NE(games, nullptr);
    games->IsLoading = true;  // as while the loading screen is up
    Node* node = Instantiate("Rooms/Room00");
    ASSERT_NE(node, nullptr);
    Room* room = node->GetComponent<Room>();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->Objects(), nullptr);
    room->SetDataRoom(0);
    room->ReloadMap(0);
    for (int i = 0; i < 15; ++i) world.Tick();  // past the 0.1 s parenting delay
    games->IsLoading = false;
    for (int i = 0; i < 30; ++i) world.Tick();  // play goes on: nothing may shift by itself

    ASSERT_EQ(room->ListItems.size(), Items().size());
    for (size_t i = 0; i < Items().size(); ++i) {
        Item* item = room->ListItems[i].Get();
        ASSERT_NE(item, nullptr) << i;
        SCOPED_TRACE(item->NodePtr()->Name());
        EXPECT_EQ(item->Id(), static_cast<int>(i));
        EXPECT_EQ(item->IndexLayer, Items()[i].Proto->IndexLayer);
        EXPECT_EQ(item->Renderer()->SortingOrder(), item->IndexLayer);
        const int parent = Items()[i].Proto->IdParent;
        EXPECT_EQ(item->IdParent, parent);
        if (parent != Item::NO_ID) {
            Item* p = room->ListItems[parent].Get();
            EXPECT_EQ(item->NodePtr()->Parent(), p->NodePtr());
        } else {
            EXPECT_EQ(item->NodePtr()->Parent(), room->Objects());
        }
        // Nothing moved while the room settled.
        EXPECT_NEAR(item->NodePtr()->Position().y, Items()[i].Root->Position.y, 1e-3);
    }
}

}  // namespace

namespace {

// Plays the room as the player would, pressing and letting go of items through their own
// pointer callbacks: where things end up shows that the content and the item rules agree.
class Room00PlayTest : public Room00ContentTest {
protected:
    void SetUp() override {
        _data = std::filesystem::temp_directory_path() / ("room00_play_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_data);
        DataFolder::SetCurrent(_data);
        SingletonRegistry::ResetAllForTests();
        _world = std::make_unique<World>();
        _physics = std::make_unique<Physics2D>(*_world);
        _games = GamesManager::Instance();
        _games->IsLoading = true;
        Node* node = Instantiate("Rooms/Room00");
        _room = node->GetComponent<Room>();
        _room->SetDataRoom(0);
        _room->ReloadMap(0);
        _games->CurrentRoom = _room;
        _games->ListItem = _room->ListItems;
        Frames(15);
        _games->IsLoading = false;
        CameraController::Instance()->IsOnGameplay = true;
    }
    void TearDown() override {
        _physics.reset();
        _world.reset();
        std::error_code ec;
        std::filesystem::remove_all(_data, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _world->Tick();
    }
    Item& ItemNamed(const std::string& name) { return *_room->ListItems[_byName->at(name)].Get(); }
    // Press, carry to (x, y) and let go; then let two seconds pass.
    void Drop(Item& item, float x, float y) {
        PointerEvent e;
        item.OnPointerDown(e);
        ASSERT_TRUE(item.CheckDrag());
        item.GetNode().SetPosition({x, y, 0});
        Frames(1);
        item.OnPointerUp(e);
        Frames(120);
    }

    std::filesystem::path _data;
    std::unique_ptr<World> _world;
    std::unique_ptr<Physics2D> _physics;
    GamesManager* _games = nullptr;
    Room* _room = nullptr;
};

TEST_F(Room00PlayTest, CupOnTheTableRestsInFrontOfItWithoutBecomingItsChild) {
    Item& cup = ItemNamed("Cup02");
    Item& table = ItemNamed("Table02");
    const Vec3 spot{-1.0f, -2.65f, 0};  // on the table top, over the wall behind it
    Drop(cup, spot.x, spot.y);
    EXPECT_NEAR(cup.GetNode().Position().y, spot.y, 1e-3);
    EXPECT_TRUE(cup.Body()->IsKinematic());
    EXPECT_EQ(cup.IdParent, Item::NO_ID);  // a "Table" never takes children on release
    EXPECT_GT(cup.IndexLayer, table.IndexLayer);
}

TEST_F(Room00PlayTest, ToyInTheBasketBecomesItsChildDrawnBehindIt) {
    Item& car = ItemNamed("ToyCar");
    Item& basket = ItemNamed("Basket");
    Drop(car, basket.GetNode().Position().x, basket.GetNode().Position().y + 0.2f);
    EXPECT_EQ(car.IdParent, basket.Id());
    EXPECT_EQ(car.GetNode().Parent(), basket.NodePtr());
    EXPECT_LT(car.IndexLayer, basket.IndexLayer);
}

TEST_F(Room00PlayTest, BookOnTheWallShelfBecomesItsChild) {
    Item& book = ItemNamed("Book02");
    Item& shelf = ItemNamed("Shelf02");
    Drop(book, -2.0f, shelf.GetNode().Position().y + 0.22f + 0.15f);  // set down on the shelf
    EXPECT_EQ(book.IdParent, shelf.Id());
    EXPECT_TRUE(book.Body()->IsKinematic());
    EXPECT_GT(book.IndexLayer, shelf.IndexLayer);
}

// Let go over a wall, a thing falls to the floor of that storey and stands there, layered by
// its height; from the bedroom wall it stops on the bedroom floor, not the one below.
TEST_F(Room00PlayTest, ThingsLetGoOverAWallFallToTheFloorBelow) {
    struct Case {
        const char* Name;
        float X, Y, FloorTop;
    };
    for (const Case& c : {Case{"Teddy", -1.9f, 6.0f, -4.5f}, Case{"Ball", -1.6f, 2.5f, -4.5f},
                          Case{"Pillow", 1.5f, 22.0f, 11.0f}, Case{"Vase", 1.0f, 14.0f, 11.0f}}) {
        SCOPED_TRACE(c.Name);
        Item& item = ItemNamed(c.Name);
        Drop(item, c.X, c.Y);
        const float half = item.Renderer()->Bounds().Height() / 2;
        const float bottom = item.GetNode().Position().y - half;
        EXPECT_NEAR(bottom, c.FloorTop, 0.45f) << "landed at y " << item.GetNode().Position().y;
        EXPECT_TRUE(item.Body()->IsKinematic());
        EXPECT_TRUE(ItemLayers::LayerForHeight(item.GetNode().Position().y).has_value());
        EXPECT_EQ(item.IdParent, Item::NO_ID);
    }
}

TEST_F(Room00PlayTest, VanityTopTakesThingsAndItsGlassLetsThemFall) {
    Item& vanity = ItemNamed("MirrorTable");
    const Vec3 v = vanity.GetNode().Position();
    const float tableTop = v.y - 0.21f;

    Item& apple = ItemNamed("Apple");
    Drop(apple, v.x - 0.3f, tableTop + 0.26f);  // set down on the table top
    EXPECT_EQ(apple.IdParent, vanity.Id());
    EXPECT_TRUE(apple.Body()->IsKinematic());
    EXPECT_GT(apple.IndexLayer, vanity.IndexLayer);

    Item& orange = ItemNamed("Orange");
    Drop(orange, v.x + 0.2f, v.y + 0.9f);  // over the glass: shown by the mirror, then falls
    EXPECT_EQ(orange.IdParent, Item::NO_ID);
    EXPECT_TRUE(orange.Body()->IsKinematic());
    EXPECT_NEAR(orange.GetNode().Position().y - orange.Renderer()->Bounds().Height() / 2, 11.0f, 0.45f);
}

}  // namespace

namespace {

// A dressed doll let go with its feet on the stage stands on it with the stage lit, and one
// let go in front of the stage (its feet lower, as a child drops it) does too; neither falls.
TEST_F(Room00PlayTest, ADollLetGoStandingOnTheStageStaysOnItWithTheStageLit) {
    Item& stage = ItemNamed("Stage");
    const float stageTop = stage.GetNode().Position().y + stage.Renderer()->Bounds().Height() / 2;
    for (float feet : {stageTop, stageTop - 0.6f}) {
        SCOPED_TRACE(feet);
        auto* doll = dynamic_cast<DollController*>(&ItemNamed("Doll01"));
        ASSERT_NE(doll, nullptr);
        const float half = doll->Renderer()->Bounds().Height() / 2;
        Drop(*doll, stage.GetNode().Position().x, feet + half);
        EXPECT_TRUE(doll->IsStage());
        EXPECT_TRUE(_games->IsOnStage);
        EXPECT_EQ(doll->IdParent, stage.Id());
        EXPECT_TRUE(doll->Body()->IsKinematic());
        EXPECT_NEAR(doll->GetNode().Position().y, feet + half, 1e-3);
    }
}

}  // namespace

namespace {

// The vanity's lipsticks and dyes are where a child can press them (no doll's footprint
// covers them, or the press would go to the doll drawn in front and ask for the dress-up
// screen), and carried to a doll's mouth or hair they change its lips or hair colour.
TEST_F(Room00PlayTest, MakeUpOnTheVanityIsReachableAndChangesADollsLipsAndHair) {
    struct Case {
        const char* Name;
        const char* Doll;
        const char* Part;  // the doll's child the item is carried to
    };
    for (const Case& c : {Case{"Lipstick01", "Doll03", "Lip"}, Case{"Lipstick02", "Doll04", "Lip"},
                          Case{"HairDye1", "Doll03", "Hair"}, Case{"HairDye2", "Doll04", "Hair"},
                          Case{"HairDye3", nullptr, nullptr}}) {
        SCOPED_TRACE(c.Name);
        Item& thing = ItemNamed(c.Name);
        const Vec3 at = thing.GetNode().Position();
        for (Collider2D* hit : _physics->OverlapPointAll(at.XY())) {
            for (Node* n = hit->NodePtr(); n; n = n->Parent())
                EXPECT_EQ(n->GetComponent<DollController>(), nullptr) << "covered by " << n->Name();
        }
        if (!c.Doll) continue;
        auto* doll = dynamic_cast<DollController*>(&ItemNamed(c.Doll));
        ASSERT_NE(doll, nullptr);
        Node* part = doll->GetNode().Find(c.Part);
        ASSERT_NE(part, nullptr);
        const Vec3 to = part->Position();
        // Held there for a few frames, as a hand carrying it would: contacts start on a
        // physics step, and one frame may run none.
        PointerEvent e;
        thing.OnPointerDown(e);
        ASSERT_TRUE(thing.CheckDrag());
        thing.GetNode().SetPosition({to.x, to.y, 0});
        Frames(5);
        thing.OnPointerUp(e);
        Frames(10);
        if (auto* lipstick = dynamic_cast<LipItem*>(&thing)) EXPECT_EQ(doll->IdLip(), lipstick->IdLip);
        if (auto* dye = dynamic_cast<ItemHairDying*>(&thing)) EXPECT_EQ(doll->IdHairColor(), dye->IdHairDrying);
    }
}

}  // namespace

namespace {

// Doll02, seated on its chair from the room template, carried onto the stage stands there
// lit, and its record says so (saved seated, it would sit on the stage after a restart).
TEST_F(Room00PlayTest, TheSeatedDollCarriedOntoTheStageStandsThereAndIsSavedStanding) {
    auto* doll = dynamic_cast<DollController*>(&ItemNamed("Doll02"));
    ASSERT_NE(doll, nullptr);
    ASSERT_EQ(doll->TypeEmotion(), Configs::TYPE_EMOTION::SIT);
    Item& stage = ItemNamed("Stage");
    const float stageTop = stage.GetNode().Position().y + stage.Renderer()->Bounds().Height() / 2;
    PointerEvent e;
    doll->OnPointerDown(e);
    ASSERT_TRUE(doll->CheckDrag());
    doll->GetNode().SetPosition({stage.GetNode().Position().x, stageTop + doll->Renderer()->Bounds().Height() / 2, 0});
    Frames(5);
    doll->OnPointerUp(e);
    Frames(60);
    EXPECT_EQ(doll->IdParent, stage.Id());
    EXPECT_TRUE(doll->IsStage());
    EXPECT_TRUE(_games->IsOnStage);
    EXPECT_FALSE(doll->IsSit());
    ItemData record;
    doll->WriteKindRecord(record);
    EXPECT_EQ(record.Type_Emotion, Configs::TYPE_EMOTION::DEFAULT);
    EXPECT_NE(record.IdEmotion, 6);
}

// Upstairs, a doll let go in the front row with its feet low (down to where the bedroom
// begins) stands there; it does not fall through to the living room.
TEST_F(Room00PlayTest, ADollLetGoInTheBedroomsFrontRowStaysUpstairs) {
    // Clears the front row right of the stage (else the doll would ride the seesaw or lie on the bed).
    ItemNamed("Seesaw").GetNode().SetActive(false);
    ItemNamed("Bed").GetNode().SetActive(false);
    Frames(2);
    auto* doll = dynamic_cast<DollController*>(&ItemNamed("Doll01"));
    ASSERT_NE(doll, nullptr);
    const float half = doll->Renderer()->Bounds().Height() / 2;
    for (float feet : {10.15f, 10.3f, 10.5f, 10.9f}) {
        SCOPED_TRACE(feet);
        PointerEvent e;
        doll->OnPointerDown(e);
        ASSERT_TRUE(doll->CheckDrag());
        doll->GetNode().SetPosition({1.2f, feet + half, 0});
        Frames(5);
        doll->OnPointerUp(e);
        Frames(120);
        EXPECT_TRUE(doll->Body()->IsKinematic());
        EXPECT_NEAR(doll->GetNode().Position().y, feet + half, 1e-3);
        EXPECT_EQ(doll->IdParent, Item::NO_ID);
    }
}

}  // namespace

namespace {

// The stage's standing zone (the air above its platform where a doll on it has its centre)
// is for the doll's release only: a press there picks up nothing, a press on the platform
// picks up the stage.
TEST_F(Room00PlayTest, APressInTheAirAboveTheStageDoesNotPickItUp) {
    Item& stage = ItemNamed("Stage");
    const Vec3 at = stage.GetNode().Position();
    Node* cameraNode = _world->CreateNode("Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetPosition({0, at.y, -10});
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->OrthographicSize = 6;
    EventSystem events(*_world);
    const auto picked = [&](Vec3 p) {
        const Vec3 s = camera->WorldToScreenPoint(p);
        Component* c = events.PickWorld({s.x, s.y});
        return c ? &c->GetNode() : nullptr;
    };
    EXPECT_EQ(picked({at.x, at.y, 0}), stage.NodePtr());
    const Vec3 air{at.x + 0.5f, at.y + 1.2f, 0};  // over the platform, clear of the dolls
    ASSERT_NE(stage.GetNode().Find("Standing"), nullptr);
    Node* under = picked(air);
    EXPECT_NE(under, stage.NodePtr()) << "the press went to the stage";
}

}  // namespace

namespace {

// Let go high over the stage (over the bedroom wall above it), a doll falls; landing on the
// stage's spot, it stands on the stage with the stage lit, as if let go there.
TEST_F(Room00PlayTest, ADollLetGoHighOverTheStageFallsOntoItAndStandsThere) {
    Item& stage = ItemNamed("Stage");
    const float stageTop = stage.GetNode().Position().y + stage.Renderer()->Bounds().Height() / 2;
    for (const char* name : {"Doll01", "Doll02"}) {  // standing, and seated on its chair
        SCOPED_TRACE(name);
        auto* doll = dynamic_cast<DollController*>(&ItemNamed(name));
        ASSERT_NE(doll, nullptr);
        const float half = doll->Renderer()->Bounds().Height() / 2;
        PointerEvent e;
        doll->OnPointerDown(e);
        ASSERT_TRUE(doll->CheckDrag());
        doll->GetNode().SetPosition({stage.GetNode().Position().x + 0.25f, 13.6f, 0});
        Frames(5);
        doll->OnPointerUp(e);
        Frames(120);
        EXPECT_TRUE(doll->Body()->IsKinematic());
        EXPECT_NEAR(doll->GetNode().Position().y - half, stageTop, 0.15f) << "stands at the stage's top";
        EXPECT_EQ(doll->IdParent, stage.Id());
        EXPECT_TRUE(doll->IsStage());
        EXPECT_FALSE(doll->IsSit());
        EXPECT_TRUE(_games->IsOnStage);
    }
}

}  // namespace
