/*
 * Brings a folder of pictures and sounds up to date, encoding and writing just the files whose
 * content changed. PlanJobs unfolds the bank table into a flat list of jobs; worker threads draw
 * or synthesize each one, hash the raw result and compare it with the previous run's manifest.
 * Outcomes go into vectors indexed by job, so the workers need no lock. After all threads have
 * joined, the calling thread adds up the totals and writes the new manifest, which becomes the
 * next run's point of comparison.
 */
#include "tools/assetgen/Generator.h"

#include "tools/assetgen/IconSet.h"

#include "engine/io/FileIo.h"
#include "game/state/AssetBanks.h"
#include "tools/assetgen/Encoders.h"
#include "tools/assetgen/SoundPlan.h"
#include "tools/assetgen/Styles.h"
#include "tools/assetgen/Synth.h"
#include "tools/assetgen/TrueTypeText.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace assetgen {

namespace {

// Bump when the file encoding changes in a way the content hash would not see.
constexpr std::string_view kFormatVersion = "assetgen-2";
constexpr std::string_view kManifestName = ".assetgen-manifest";

// One file to produce. `path` is relative to the asset folder, includes the extension and serves
// as the manifest key. `request` counts when `picture` is true, `type` and `clip` when it is
// false.
struct Job {
    std::string path;
    bool picture = true;
    PictureRequest request;
    SoundType type = SoundType::UI;
    int clip = 0;
};

// FNV-1a. The running state goes in and comes out, so several pieces can be chained into one hash.
std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The size is hashed along with the bytes because blank pictures of 2x8 and 4x4 hold the same 64
// zero bytes and would otherwise look equal. Sounds pass their sample rate and 1 instead.
std::uint64_t HashOf(std::string_view kind, int w, int h, const void* data, std::size_t size) {
    std::uint64_t v = Fnv(14695981039346656037ull, kFormatVersion.data(), kFormatVersion.size());
    v = Fnv(v, kind.data(), kind.size());
    v = Fnv(v, &w, sizeof w);
    v = Fnv(v, &h, sizeof h);
    return Fnv(v, data, size);
}

// Adds one job for each picture of the family. With items 1 to 3 and frames 0 to 4, a FrameMaps
// member yields 15 jobs; a range whose last lies below its first yields none.
void AddPictureJobs(const BankFamily& family, std::vector<Job>& jobs) {
    const int memberCount = static_cast<int>(family.members.size());
    for (int i = 0; i < memberCount; ++i) {
        const BankMember& m = family.members[static_cast<std::size_t>(i)];
        // Holds what a member's pictures have in common; the branches copy it and change the item,
        // frame or language. It is filled by position, so its order must follow the fields of
        // PictureRequest.
        PictureRequest base{family.name, i, memberCount, 0, family.first, family.last, -1, family.firstFrame, family.lastFrame, 2};
        auto add = [&](std::string path, PictureRequest r) { jobs.push_back({std::move(path) + ".png", true, r}); };
        switch (family.kind) {
            case BankKind::Picture:
                if (family.byLanguage) {
                    for (int language : {1, 2}) {
                        PictureRequest r = base;
                        r.language = language;
                        add(BankItemPath(family, m, 0, language), r);
                    }
                } else {
                    add(BankItemPath(family, m, 0, 2), base);
                }
                break;
            case BankKind::PictureList:
                for (int item = family.first; item <= family.last; ++item) {
                    PictureRequest r = base;
                    r.item = item;
                    add(BankItemPath(family, m, item, 2), r);
                }
                break;
            case BankKind::FrameMaps:
                for (int item = family.first; item <= family.last; ++item)
                    for (int frame = family.firstFrame; frame <= family.lastFrame; ++frame) {
                        PictureRequest r = base;
                        r.item = item;
                        r.frame = frame;
                        add(BankFramePath(family, m, item, frame), r);
                    }
                break;
            // PlanJobs sends sound families to AddSoundJobs, so none arrives here.
            case BankKind::Sound:
                break;
        }
    }
}

void AddSoundJobs(const BankFamily& family, std::vector<Job>& jobs) {
    for (const BankMember& m : family.members) {
        std::string_view field = m.field;
        constexpr std::string_view kFieldPrefix = "SoundList_";
        // Trims a local view, leaving the member's own field name as it is.
        if (field.starts_with(kFieldPrefix)) field.remove_prefix(kFieldPrefix.size());
        std::optional<SoundType> type = SoundTypeByName(field);
        // A field that names no known sound type plans no files at all.
        if (!type) continue;
        // Runs include both ends: 3 to 5 plans clips 3, 4 and 5.
        for (ClipNumbers run : m.clipsInUse)
            for (int n = run.first; n <= run.last; ++n) {
                Job job;
                job.path = BankItemPath(family, m, n, 2) + ".wav";
                job.picture = false;
                job.type = *type;
                job.clip = n;
                jobs.push_back(std::move(job));
            }
    }
}

std::vector<Job> PlanJobs() {
    std::vector<Job> jobs;
    for (const BankFamily& family : kBankFamilies) {
        if (family.kind == BankKind::Sound) AddSoundJobs(family, jobs);
        else AddPictureJobs(family, jobs);
    }
    // Two families naming one file would fight over it; the first keeps it.
    std::unordered_set<std::string> seen;
    // Unique paths also keep two workers from writing the same file, or its .tmp, at the same
    // time.
    std::erase_if(jobs, [&](const Job& j) { return !seen.insert(j.path).second; });
    return jobs;
}

std::unordered_map<std::string, std::uint64_t> ReadManifest(const std::filesystem::path& file) {
    std::unordered_map<std::string, std::uint64_t> entries;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first space, after the hash, so a path may itself contain spaces.
        std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        try {
            entries[line.substr(space + 1)] = std::stoull(line.substr(0, space), nullptr, 16);
        } catch (const std::exception&) {
            // A damaged line only costs regenerating that file.
        }
    }
    return entries;
}

// Not WriteFileAtomic: thousands of files need no flush to the disk each, only never to be
// seen half-written.
bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The block ends the stream's life, so the file is closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

}  // namespace

// Lists what GenerateAssets would work on, from the same plan, without drawing or writing
// anything.
std::vector<PlannedFile> PlanAssets() {
    std::vector<PlannedFile> files;
    for (const Job& j : PlanJobs()) files.push_back({j.path, j.picture});
    return files;
}

GenerateResult GenerateAssets(const std::filesystem::path& assetDir, const std::filesystem::path& fontFile,
                              const std::filesystem::path& iconJson) {
    // Font and icons are set up here, before any worker starts drawing.
    const bool withTexts = OpenTextFont(fontFile.empty() ? assetDir / "Fonts" / "GameFont.ttc" : fontFile);
    std::string iconNote;
    const bool withIcons = PrepareIcons(iconJson, 72, iconNote);
    const std::vector<Job> jobs = PlanJobs();
    const std::filesystem::path manifestFile = assetDir / kManifestName;
    const auto previous = ReadManifest(manifestFile);

    std::vector<std::uint64_t> hashes(jobs.size(), 0);
    // Bytes rather than vector<bool>, which packs its flags into shared words: threads setting
    // neighbouring flags would then race.
    std::vector<char> wrote(jobs.size(), 0), ok(jobs.size(), 1);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread, and a slow job holds up no
        // other worker.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            const Job& job = jobs[i];
            const std::filesystem::path file = assetDir / job.path;
            Image img;
            std::vector<std::int16_t> samples;
            if (job.picture) {
                img = DrawPicture(job.request);
                hashes[i] = HashOf("png", img.width(), img.height(), img.pixels().data(), img.pixels().size());
            } else {
                samples = SynthesizeClip(job.type, job.clip);
                hashes[i] = HashOf("wav", kSampleRate, 1, samples.data(), samples.size() * sizeof(std::int16_t));
            }
            auto it = previous.find(job.path);
            std::error_code ec;
            // The hash covers raw content, so an unchanged file skips encoding as well as writing.
            // The file check brings back one that was deleted although its manifest entry still
            // matches.
            if (it != previous.end() && it->second == hashes[i] && std::filesystem::is_regular_file(file, ec)) continue;
            std::string bytes = job.picture ? EncodePng(img) : EncodeWav(samples, kSampleRate);
            // An empty encoding counts as a failure and leaves any existing file alone.
            ok[i] = !bytes.empty() && WriteFile(file, bytes);
            wrote[i] = 1;
        }
    };
    // hardware_concurrency may return 0 when it can't tell, hence the lower bound of 1. The
    // calling thread works too, so a count of 8 starts 7 more.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    GenerateResult result;
    result.withoutTexts = !withTexts;
    result.withoutIcons = !withIcons;
    result.iconNote = iconNote;
    // The credit lies beside every folder of pictures that carry the set's symbols.
    std::error_code ec;
    for (const char* folder : {"Sprite_Ability", "Sprite_UI"}) {
        const std::filesystem::path licence = assetDir / "SpriteData" / folder / "LICENSE-game-icons.txt";
        if (withIcons) {
            if (!WriteFile(licence, IconLicenceText())) result.failed.push_back(licence.string());
        } else {
            // Without the symbols, a credit left by an earlier run is removed; finding none is no
            // error.
            std::filesystem::remove(licence, ec);
        }
    }
    std::ostringstream manifest;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        (jobs[i].picture ? result.pictures : result.sounds)++;
        // A failed job gets no manifest line, so a run that reads this manifest will try it again.
        // This test comes before `wrote`, which is set for failed attempts too.
        if (!ok[i]) {
            result.failed.push_back(jobs[i].path);
            continue;
        }
        (wrote[i] ? result.written : result.unchanged)++;
        manifest << std::hex << hashes[i] << ' ' << jobs[i].path << '\n';
    }
    if (!engine::WriteFileAtomic(manifestFile, manifest.str())) result.failed.push_back(std::string(kManifestName));
    return result;
}

}  // namespace assetgen
