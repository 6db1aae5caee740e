// Checks the include order of engine/ and game/: every file belongs to a module, the modules are
// ranked in scripts/include_order.txt, and no file may include a file of a higher-ranked module or
// an SDL header outside the SDL backend.
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One line of the order file. A module may include those of its own or a lower rank, and several
// modules can share a rank.
struct Module {
    std::string name;
    int rank = 0;
    std::vector<std::string> patterns;
};

struct Include {
    std::string from;
    std::string to;  // a project path, or "<SDL...>" for a system header
};

// A trailing slash takes the folder and everything under it; otherwise a glob on the path.
bool Matches(const std::string& pattern, const std::string& path) {
    // rfind from position 0 can only match at the start, which makes this a prefix test.
    if (!pattern.empty() && pattern.back() == '/') return path.rfind(pattern, 0) == 0;
    return fnmatch(pattern.c_str(), path.c_str(), FNM_PATHNAME) == 0;
}

// Ranks rise from the top of the file down. Lines for a, b, "+ c" and d give the ranks 0, 1, 1 and
// 2; blank and comment lines use up none.
std::vector<Module> ReadModules(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<Module> modules;
    std::string line;
    int rank = -1;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        // "+ name ..." shares the rank of the line above: peers may include each other, but a
        // circle between them still fails.
        bool peer = name == "+";
        if (peer && !(words >> name)) continue;
        // A "+" on the very first entry has no line above to share with, so it opens rank 0.
        if (!peer || rank < 0) ++rank;
        Module m{name, rank, {}};
        for (std::string p; words >> p;) m.patterns.push_back(p);
        modules.push_back(std::move(m));
    }
    return modules;
}

// The most specific pattern wins, so a folder can hand single files to another module.
const Module* ModuleOf(const std::vector<Module>& modules, const std::string& path) {
    // Length stands for how specific a pattern is: engine/core/Math.h (18) beats engine/ (7), and
    // on a tie the first one listed stays. The result points into the vector, and main compares
    // such pointers, so the vector must not change meanwhile. Null means that no pattern matches.
    const Module* best = nullptr;
    size_t bestLength = 0;
    for (const auto& m : modules)
        for (const auto& p : m.patterns)
            if (Matches(p, path) && (!best || p.size() > bestLength)) best = &m, bestLength = p.size();
    return best;
}

// Paths are relative to root with forward slashes, the form that patterns and include lines use. A
// missing engine or game folder throws, which main reports. Sorting makes the output independent
// of directory order.
std::vector<std::string> SourceFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const char* top : {"engine", "game"})
        for (const auto& e : fs::recursive_directory_iterator(root / top))
            if (e.is_regular_file() && (e.path().extension() == ".h" || e.path().extension() == ".cpp"))
                files.push_back(fs::relative(e.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Include> ReadIncludes(const fs::path& root, const std::vector<std::string>& files) {
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex sdl(R"(^\s*#\s*include\s*<(SDL[^>]*)>)");
    std::set<std::string> known(files.begin(), files.end());
    std::vector<Include> out;
    for (const auto& f : files) {
        std::ifstream in(root / f);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, quoted)) {
                std::string target = m[1];
                if (!known.count(target)) {
                    // A target unknown from the root is tried beside the including file:
                    // "../b/y.h" in game/a/x.cpp becomes game/b/y.h. This works on the text of the
                    // path alone.
                    auto local = (fs::path(f).parent_path() / target).lexically_normal().generic_string();
                    if (known.count(local)) target = local;
                }
                // Quoted headers that are not among the scanned files belong to no module here and
                // are dropped.
                if (known.count(target)) out.push_back({f, target});
            } else if (std::regex_search(line, m, sdl)) {
                // The leading < is what main checks to tell an SDL header from a project path.
                std::string header = "<";
                header += m[1].str();
                header += '>';
                out.push_back({f, header});
            }
        }
    }
    return out;
}

// Tarjan's strongly connected components over the module graph.
struct Circles {
    // Held by reference, so the graph must outlive this object. A module without outgoing includes
    // has no entry in it.
    const std::map<std::string, std::set<std::string>>& graph;
    // index is the order of first visit; low is the smallest index found to be reachable among
    // modules still on the stack.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> found;
    int next = 0;

    // For a -> b -> a, a gets index 0 and b gets 1. b finds a on the stack and lowers its low to
    // 0, so b pops nothing; back in a, low equals index, and both come off as one circle.
    void Visit(const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto it = graph.find(v); it != graph.end())
            for (const auto& w : it->second) {
                if (!index.count(w)) {
                    Visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    // A visited module that has left the stack belongs to a finished component
                    // with no way back to v, so it must not lower low.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        // A component of one is no circle: main puts no edge from a module to itself into the
        // graph.
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            found.push_back(component);
        }
    }
};

}  // namespace

// Exit codes: 0 when the order holds, 1 when a rule is broken, 2 when an exception such as an
// unreadable order file stops the check.
int main(int argc, char** argv) {
    fs::path root = argc > 1 ? argv[1] : ".";
    const fs::path orderFile = root / "scripts/include_order.txt";
    try {
        auto modules = ReadModules(orderFile);
        auto files = SourceFiles(root);
        int failures = 0;
        for (const auto& f : files)
            if (!ModuleOf(modules, f)) {
                std::cout << "no module: " << f << "\n";
                ++failures;
            }
        auto includes = ReadIncludes(root, files);

        std::map<std::pair<std::string, std::string>, int> counts;
        std::map<std::string, std::set<std::string>> graph;
        std::vector<std::string> up;
        for (const auto& inc : includes) {
            const Module* from = ModuleOf(modules, inc.from);
            // Files without a module were already counted as failures above.
            if (!from) continue;
            if (inc.to.front() == '<') {
                // This rule ignores ranks, but its hits join the up-includes and count with them.
                if (inc.from.rfind("engine/backend/sdl/", 0) != 0) up.push_back(inc.from + " -> " + inc.to);
                continue;
            }
            const Module* to = ModuleOf(modules, inc.to);
            if (!to || to == from) continue;
            ++counts[{from->name, to->name}];
            graph[from->name].insert(to->name);
            // Equal ranks pass here; only the circle check below limits peers.
            if (to->rank > from->rank) up.push_back(inc.from + " -> " + inc.to);
        }

        std::cout << "includes between modules (from -> to: count):\n";
        for (const auto& [k, n] : counts) std::cout << "  " << k.first << " -> " << k.second << ": " << n << "\n";

        // Each Visit covers everything reachable from its module, so the loop starts only at those
        // not yet numbered.
        Circles circles{graph, {}, {}, {}, {}, {}, 0};
        for (const auto& m : modules)
            if (!circles.index.count(m.name)) circles.Visit(m.name);
        std::cout << "circles (modules that reach each other): " << circles.found.size() << "\n";
        for (const auto& c : circles.found) {
            std::cout << " ";
            for (const auto& m : c) std::cout << " " << m;
            std::cout << "\n";
        }

        for (const auto& u : up) std::cout << "up-include: " << u << "\n";
        failures += static_cast<int>(up.size());
        // A circle between peers needs no up-include, so it fails by itself.
        for (const auto& c : circles.found) {
            // A circle across ranks must climb somewhere: between ranks 1 and 2, the include from
            // 1 to 2 is already in up. Only circles within a single rank are added here.
            bool peers = std::all_of(c.begin(), c.end(), [&](const std::string& n) {
                auto rankOf = [&](const std::string& name) {
                    for (const auto& m : modules)
                        if (m.name == name) return m.rank;
                    return -1;
                };
                return rankOf(n) == rankOf(c.front());
            });
            if (peers) {
                std::cout << "circle between peers: " << c.front() << " ...\n";
                ++failures;
            }
        }
        std::cout << "up-includes: " << up.size() << "\n";
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "include order: " << e.what() << "\n";
        return 2;
    }
}
