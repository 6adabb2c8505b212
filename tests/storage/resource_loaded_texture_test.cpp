/*
 * Checks which texture is used when a resource path, a texture given directly, both or neither are
 * set.
 */
#include "storage/resource_loaded_texture.h"

#include "engine/reflection/type_of.h"
#include "support/test_engine.h"

namespace {

// Gives the tested type a component to sit in, so that its fields can be filled from YAML like
// those of any described class.
struct Poster : engine::Component {
    VeltoEngine::ResourceLoadedTexture picture;

    BOOST_DESCRIBE_CLASS(Poster, (engine::Component), (picture), (), ())
};
ENGINE_REGISTER(Poster);

TEST(ResourceLoadedTexture, PrefersTheGivenTextureToTheResource) {
    test::WriteContent("resources/Ring", "{asset: Texture, _pattern: RING}");
    test::TestEngine game;
    const auto picture = [&](const std::string& fields) {
        // Returns a copy of the field, so each picture is independent of the object it was spawned
        // in.
        return game.Spawn("components: {Poster: {picture: {" + fields + "}}}").GetComponent<Poster>()->picture;
    };

    const auto byPath = picture("_resourcePath: Ring");
    const auto direct = picture("_resourcePath: Ring, _preLoadedTexture: {_pattern: STAR}");
    ASSERT_TRUE(byPath._pTexture() && direct._pTexture());
    EXPECT_NE(direct._pTexture(), byPath._pTexture());
    EXPECT_EQ(byPath.ToString(), "Ring");
    EXPECT_FALSE(picture("")._pIsValid() || picture("")._pTexture());
}

}  // namespace
