// driftdeck-synth <recipe folder> <output folder>
// Renders every AudioClip entry of the folder's YAML files to <output folder>/<file>/<entry>.wav.

#include <filesystem>
#include <iostream>

#include "tools/synth/recipe_reader.h"
#include "tools/synth/wav_writer.h"

namespace {

namespace fs = std::filesystem;

// Files of another asset type are passed over before a folder is made for them.
void RenderFile(const fs::path& file, const fs::path& output, const synth::Instruments& instruments) {
    const auto root = engine::ContentNode::ParseFile(file);
    if (root.Require("asset").Text() != "AudioClip") return;
    fs::create_directories(output);
    const engine::ContentNode& entries = root.Require("entries");
    for (const engine::ContentNode& recipe : entries.Items()) {
        const synth::Piece piece = synth::ReadPiece(recipe, entries, instruments);
        // Errors from rendering and writing do not know which recipe they belong to, so the recipe
        // reports them. ReadPiece stays outside, and its errors travel on unchanged.
        try {
            synth::WriteWav(output / (recipe.Key() + ".wav"), synth::Render(piece));
        } catch (const std::runtime_error& error) {
            recipe.Fail(error.what());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: driftdeck-synth <recipe folder> <output folder>\n";
        return 2;
    }
    try {
        const fs::path recipes = argv[1];
        // Read once and shared by all recipes. Its extension keeps it out of the loop below, which
        // takes only .yaml files.
        const auto instruments = synth::ReadInstruments(engine::ContentNode::ParseFile(recipes / "instruments.synth"));
        for (const fs::path& file : fs::directory_iterator(recipes)) {
            // "ui.yaml" goes to the folder "ui" in the output. The first error ends the whole run
            // with exit code 1.
            if (file.extension() == ".yaml") RenderFile(file, argv[2] / file.stem(), instruments);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
