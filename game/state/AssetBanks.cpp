/*
 * Builds resource paths from the bank family table and stores what a lookup returns for them
 * through the pointers each member holds. Path listing and filling share the same two path
 * builders and the same loops over members and items, so the listed paths match those requested.
 * The picture kinds go through FillBankFamily and sounds through FillSoundBankFamily.
 */
#include "game/state/AssetBanks.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace {

// Runs at compile time, so a bad row stops the build; the fill loops index raw pointers and check
// no bounds themselves. A size of 86 allows a last item of at most 85.
constexpr bool FamiliesAreConsistent() {
    for (const BankFamily& f : kBankFamilies) {
        if (f.members.empty() || f.first < 0 || f.first > 1 || f.last < f.first || f.last >= f.size) return false;
        if (f.stage < 0 || f.stage > 5) return false;
        bool lists = f.kind == BankKind::PictureList || f.kind == BankKind::Sound;
        for (const BankMember& m : f.members) {
            // Whether the field pointers are set is checked by the tests: comparing a static's
            // address with null is not a constant expression for every compiler (GCC with the
            // sanitizers rejects it).
            if (lists && m.capacity != f.size) return false;
            for (ClipNumbers c : m.clipsInUse) {
                // A clip number outside the fill range would name a clip that is never loaded.
                if (c.first < f.first || c.last > f.last || c.last < c.first) return false;
            }
        }
        if (f.kind == BankKind::FrameMaps) {
            if (f.lastFrame < f.firstFrame) return false;
            // Names are indexed by item number, so ten maps need exactly ten names.
            if (!f.itemNames.empty() && f.itemNames.size() != static_cast<std::size_t>(f.size)) return false;
        }
    }
    return true;
}
static_assert(FamiliesAreConsistent(), "every member holds its family's size and the fill range fits");

void AppendNumber(std::string& path, int n) { path += std::to_string(n); }

}  // namespace

// The result points into the constant table, so it stays valid for the whole run.
const BankFamily* FindBankFamily(std::string_view name) {
    for (const BankFamily& f : kBankFamilies) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

std::string_view BankLanguageSuffix(int language) { return language == 1 ? "_Kor" : "_Eng"; }

std::string BankItemPath(const BankFamily& family, const BankMember& member, int item, int language) {
    std::string path(member.prefix);
    // Item 12 with suffix "Hit_01" ends in "Bullet12Hit_01"; a single picture has no number to
    // add.
    if (family.kind != BankKind::Picture) AppendNumber(path, item);
    path += member.suffix;
    if (family.byLanguage) path += BankLanguageSuffix(language);
    return path;
}

std::string BankFramePath(const BankFamily& family, const BankMember& member, int item, int frame) {
    std::string path(member.prefix);
    if (family.itemNames.empty()) {
        AppendNumber(path, item);
    } else if (item >= 0 && static_cast<std::size_t>(item) < family.itemNames.size()) {
        // For the first player look, item 1 and frame 2 end in "Unit1Motion_MoveA2". An item
        // beyond the names adds nothing.
        path += family.itemNames[static_cast<std::size_t>(item)];
    }
    path += member.suffix;
    AppendNumber(path, frame);
    return path;
}

std::vector<std::string> BankFamilyPaths(const BankFamily& family, int language) {
    std::vector<std::string> paths;
    for (const BankMember& m : family.members) {
        if (family.kind == BankKind::Picture) {
            paths.push_back(BankItemPath(family, m, 0, language));
            continue;
        }
        for (int item = family.first; item <= family.last; ++item) {
            if (family.kind == BankKind::FrameMaps) {
                // The player looks give 5 members * 10 motions * 3 frames = 150 paths.
                for (int f = family.firstFrame; f <= family.lastFrame; ++f) paths.push_back(BankFramePath(family, m, item, f));
            } else {
                paths.push_back(BankItemPath(family, m, item, language));
            }
        }
    }
    return paths;
}

void FillBankFamily(const BankFamily& family, const SpriteLookup& lookup, int language) {
    // An empty lookup finds nothing, so filling with one just empties the family.
    auto find = [&](const std::string& path) -> const engine::Sprite* { return lookup ? lookup(path) : nullptr; };
    for (const BankMember& m : family.members) {
        switch (family.kind) {
            case BankKind::Picture:
                *m.pictures = find(BankItemPath(family, m, 0, language));
                break;
            case BankKind::PictureList:
                // Clears the whole array, so items outside first to last are null as well.
                std::fill(m.pictures, m.pictures + m.capacity, nullptr);
                for (int item = family.first; item <= family.last; ++item) {
                    m.pictures[item] = find(BankItemPath(family, m, item, language));
                }
                break;
            case BankKind::FrameMaps:
                m.frameMaps->clear();
                // Readers take the maps by position, so items before `first` are empty maps.
                m.frameMaps->resize(static_cast<std::size_t>(family.first));
                for (int item = family.first; item <= family.last; ++item) {
                    // Appending in item order puts each map at the position of its item number.
                    // The reference is used only until the next append, which may move the maps.
                    FrameMap& map = m.frameMaps->emplace_back();
                    for (int f = family.firstFrame; f <= family.lastFrame; ++f) map[f] = find(BankFramePath(family, m, item, f));
                }
                break;
            case BankKind::Sound:
                break;
        }
    }
}

void FillSoundBankFamily(const BankFamily& family, const ClipLookup& lookup) {
    // Members of the other kinds have null clip pointers, so they must not reach the fills below.
    if (family.kind != BankKind::Sound) return;
    for (const BankMember& m : family.members) {
        std::fill(m.clips, m.clips + m.capacity, nullptr);
        std::fill(m.clipLengths, m.clipLengths + m.capacity, 0.0f);
        for (int n = family.first; n <= family.last; ++n) {
            // The language passed here has no effect, because the sound family is not by language.
            const engine::AudioClip* clip = lookup ? lookup(BankItemPath(family, m, n, 0)) : nullptr;
            m.clips[n] = clip;
            m.clipLengths[n] = clip ? clip->length : 0.0f;
        }
    }
}
