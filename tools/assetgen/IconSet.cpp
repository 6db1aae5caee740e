/*
 * Turns the named symbols of the icon tables into images once, then answers lookups from memory.
 * PrepareIcons writes an SVG per distinct name, has rsvg-convert rasterise them through a shell
 * script, reads the PNGs back and fills one shared map; the lookup functions go from id to name to
 * that map and give nullptr for whatever is absent. The map has no lock, so PrepareIcons has to
 * finish before other threads look symbols up.
 */
#include "tools/assetgen/IconSet.h"

#include "engine/render/Sprite.h"
#include "tools/assetgen/IconTable.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace assetgen {

namespace {

// The prepared symbols by their name in the set: tables of different families may share ids.
std::map<std::string, Image, std::less<>>& Prepared() {
    // Map nodes stay put as others are added, so the pointers SymbolIn hands out hold until the
    // next PrepareIcons clears the map. The transparent comparator lets a string_view be looked up
    // without building a string.
    static std::map<std::string, Image, std::less<>> icons;
    return icons;
}

template <std::size_t N>
const Image* SymbolIn(const IconName (&table)[N], int id) {
    for (const IconName& n : table) {
        if (n.id != id) continue;
        auto it = Prepared().find(n.name);
        return it == Prepared().end() ? nullptr : &it->second;
    }
    return nullptr;
}

// Wraps a path for the shell: a quote inside closes the string, adds an escaped quote and opens it
// again, so a'b becomes 'a'\''b'.
std::string Quoted(const std::filesystem::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

// Reads back the PNG rsvg-convert wrote, through the engine's own decoder.
Image ReadPng(const std::filesystem::path& file, int size) {
    engine::Sprite s;
    s.path = file.string();
    s.sourceFile = file.string();
    s.width = s.height = size;
    s.decoded = false;
    const std::vector<std::uint8_t>& px = s.pixels();
    Image img(size, size);
    // Four bytes per pixel, so a size of 64 needs 16384. Another count gives an empty image, whose
    // width of 0 PrepareIcons counts as missing.
    if (px.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4u) return Image();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4u];
            img.Set(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
    return img;
}

}  // namespace

// 71 to 94 fall to 41 to 64, and 261 to 284 fall to 221 to 244. Trait rows divide by nine: 362 to
// 370 give 1, and 371 gives (371 - 362) / 9 + 1 = 2. Other ids pass through.
int IconIdFor(int id) {
    if (id >= 71 && id <= 94) return id - 30;
    if (id >= 261 && id <= 284) return id - 40;
    if (id >= kFirstTraitId) return (id - kFirstTraitId) / 9 + 1;
    return id;
}

const Image* IconFor(int id) { return SymbolIn(kIconNames, IconIdFor(id)); }

const Image* TraitIconFor(int id) { return id >= kFirstTraitId ? SymbolIn(kTraitIconNames, id) : nullptr; }

const Image* AreaIconFor(int area) { return SymbolIn(kAreaIconNames, area); }

const Image* JournalIconFor(int entry) { return SymbolIn(kJournalIconNames, entry); }

const Image* JournalKindIconFor(int entry) { return SymbolIn(kJournalKindIconNames, JournalKindOf(entry)); }

const Image* SpareFieldItemIconFor(int kind) { return SymbolIn(kSpareFieldItemIconNames, kind); }

bool PrepareIcons(const std::filesystem::path& iconJson, int size, std::string& why) {
    // Cleared before the first check, so after an early return the lookups give nullptr rather
    // than a symbol from an earlier call.
    Prepared().clear();
    std::ifstream in(iconJson);
    if (!in) {
        why = "the game-icons set is not installed (" + iconJson.string() + "; run scripts/setup.sh)";
        return false;
    }
    nlohmann::json set;
    try {
        in >> set;
    } catch (const std::exception&) {
        why = "the game-icons set does not parse: " + iconJson.string();
        return false;
    }
    if (std::system("rsvg-convert --version >/dev/null 2>&1") != 0) {
        why = "rsvg-convert (librsvg2-bin) is missing";
        return false;
    }
    const int setW = set.value("width", 512), setH = set.value("height", 512);
    std::error_code ec;
    // The process id keeps two generators running at once out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec) / ("ef_icons_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    // One rsvg-convert per symbol, several at a time.
    std::ostringstream script;
    std::map<std::string, std::filesystem::path> pngOf;
    std::vector<IconName> wanted(std::begin(kIconNames), std::end(kIconNames));
    wanted.insert(wanted.end(), std::begin(kTraitIconNames), std::end(kTraitIconNames));
    wanted.insert(wanted.end(), std::begin(kAreaIconNames), std::end(kAreaIconNames));
    wanted.insert(wanted.end(), std::begin(kJournalIconNames), std::end(kJournalIconNames));
    wanted.insert(wanted.end(), std::begin(kJournalKindIconNames), std::end(kJournalKindIconNames));
    wanted.insert(wanted.end(), std::begin(kSpareFieldItemIconNames), std::end(kSpareFieldItemIconNames));
    for (const IconName& n : wanted) {
        const std::string name(n.name);
        if (pngOf.count(name)) continue;
        const auto& icons = set["icons"];
        if (!icons.contains(name)) continue;
        const auto& icon = icons[name];
        std::string body = icon.value("body", std::string());
        // The symbols become white, ready for tinting. The search resumes at the replaced spot and
        // the new text holds no match, so the loop ends.
        for (std::size_t at = body.find("currentColor"); at != std::string::npos; at = body.find("currentColor", at))
            body.replace(at, 12, "#FFFFFF");
        const int w = icon.value("width", setW), h = icon.value("height", setH);
        const std::filesystem::path svg = dir / (name + ".svg"), png = dir / (name + ".png");
        std::ofstream(svg) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                           << "\" viewBox=\"0 0 " << w << ' ' << h << "\">" << body << "</svg>";
        script << "rsvg-convert -w " << size << " -h " << size << " -o " << Quoted(png) << ' ' << Quoted(svg) << '\n';
        pngOf[name] = png;
    }
    const std::filesystem::path list = dir / "convert.sh";
    std::ofstream(list) << script.str();
    // Each script line is one argument to its own sh. The newline delimiter makes xargs leave the
    // quotes alone, so sh gets them intact; xargs returns after the last of its up to four
    // parallel jobs, and then the PNGs can be read.
    const std::string run = "xargs -P 4 -d '\\n' -I{} sh -c {} < " + Quoted(list);
    const int rc = std::system(run.c_str());
    std::size_t missing = 0;
    for (const IconName& n : wanted) {
        auto it = pngOf.find(std::string(n.name));
        Image img = it == pngOf.end() ? Image() : ReadPng(it->second, size);
        if (img.width() == 0) {
            // Counts table rows, not names: two rows sharing an absent name add two.
            ++missing;
            continue;
        }
        Prepared()[std::string(n.name)] = std::move(img);
    }
    std::filesystem::remove_all(dir, ec);
    // One usable symbol is enough for success; the exit status just picks the message when there
    // is none.
    if (Prepared().empty()) {
        why = rc != 0 ? "rsvg-convert failed on the game-icons symbols" : "no symbol of the icon table is in the set";
        return false;
    }
    if (missing) why = std::to_string(missing) + " symbols of the icon table are not in the set; those keep their drawn shapes";
    return true;
}

std::string IconLicenceText() {
    return "The symbols on the spell, ability, class, item, experiment, area and journal portraits\n"
           "and on the unused field items are from game-icons.net (https://game-icons.net), by Lorc,\n"
           "Delapouite and contributors, licensed under CC BY 3.0\n"
           "(https://creativecommons.org/licenses/by/3.0/). They were taken\n"
           "from the npm package @iconify-json/game-icons, rasterised with rsvg-convert and drawn in\n"
           "our own colours onto our own frames at build time.\n";
}

}  // namespace assetgen
