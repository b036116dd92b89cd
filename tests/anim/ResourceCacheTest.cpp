/*
 * Runs one caching scenario against three loaders: animation clips, animator controllers and
 * skeletons. A table row gives a kind's valid file, expected name and functions; the parameterized
 * test writes a file, loads it and watches the log. Two caches matter: the one in Resources,
 * cleared at each write, and the kind's own, cleared separately.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/content/Resources.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SkeletonData.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Clips, controllers and skeletons load by path the same way: shared while cached, a broken
// file logged once and not cached, an unnamed one named after its path.
struct Loader {
    const char* Kind;
    std::string Valid;         // a file that loads
    std::string NameOfLoaded;  // the name it gets at "Anim/Gift/Open"
    // Loads the path: the name (empty when null) and the shared object.
    std::function<std::pair<std::string, const void*>(const std::string&)> Load;
    std::function<void()> ClearCache;
};

template <class T>
std::pair<std::string, const void*> LoadAs(const std::string& path) {
    // The shared pointer is released on return, so the address serves to compare identity and must
    // not be dereferenced.
    auto loaded = T::Load(path);
    return {loaded ? loaded->Name : "", loaded.get()};
}

const Loader LOADERS[] = {
    {"animation clip", R"({"length": 0.5, "curves": []})", "Open", LoadAs<AnimationClip>,
     [] { AnimationClip::ClearCache(); }},
    {"animator controller", R"({"states": [{"name": "Closed"}]})", "Anim/Gift/Open", LoadAs<AnimatorController>,
     [] { AnimatorController::ClearCache(); }},
    {"skeleton", R"({"bones": [{"name": "root"}]})", "Anim/Gift/Open", LoadAs<SkeletonData>,
     [] { SkeletonData::ClearCache(); }},
};

class ResourceCacheTest : public ::testing::TestWithParam<Loader> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(_temp.Path() / "Anim/Gift");
        Resources::SetContentRoot(_temp.Path());
        GetParam().ClearCache();
    }
    void TearDown() override {
        // The kind's cache and the content root outlive a test, so both are reset before _temp is
        // destroyed with the fixture.
        GetParam().ClearCache();
        Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
    }
    void Write(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the next load.
        std::ofstream(_temp.Path() / "Anim/Gift/Open.json") << text;
        Resources::ClearCache();
    }
    TempFolder _temp;
};

TEST_P(ResourceCacheTest, BrokenIsLoggedOnceAndRetriedFixedIsSharedAndNamed) {
    const Loader& loader = GetParam();
    const std::string path = "Anim/Gift/Open";
    LogCapture log;
    Write("{\"oops\": ");
    EXPECT_EQ(loader.Load(path).second, nullptr);
    EXPECT_EQ(loader.Load(path).second, nullptr);
    EXPECT_EQ(log.Count(std::string(loader.Kind) + " \"" + path + "\""), 1);

    Write(loader.Valid);
    const auto first = loader.Load(path);
    ASSERT_NE(first.second, nullptr) << "a fixed file loads on the next try";
    EXPECT_EQ(first.first, loader.NameOfLoaded);
    // The file is broken again, so an equal address can only come from the kind's cache; reading
    // it anew would give null.
    Write("{\"oops\": ");
    EXPECT_EQ(loader.Load(path).second, first.second) << "kept while cached";

    loader.ClearCache();
    EXPECT_EQ(loader.Load(path).second, nullptr);
    EXPECT_EQ(log.Count(std::string(loader.Kind) + " \"" + path + "\""), 2) << "reported again after a clear";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResourceCacheTest, ::testing::ValuesIn(LOADERS), [](const auto& info) {
    std::string name = info.param.Kind;
    // GoogleTest allows no spaces in test names, so "animation clip" becomes "animationclip".
    std::erase(name, ' ');
    return name;
});

}  // namespace
