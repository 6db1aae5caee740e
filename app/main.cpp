#include <cstdio>

#include "app/Options.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

int main(int argc, char** argv) {
    ParseResult parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "endless-field: %s\n%s", parsed.error.c_str(), UsageText());
        return 2;
    }
    const AppOptions& opt = parsed.options;
    if (opt.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (opt.seed) engine::Random::Seed(*opt.seed);

    engine::HeadlessBackend backend;
    engine::Engine::SetBackend(&backend);
    engine::Engine::Run(opt.frames);
    engine::Engine::Reset();
    return 0;
}
