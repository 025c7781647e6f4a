#include "platform/engine/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#endif

namespace skyhop {

#ifndef __EMSCRIPTEN__

int runMainLoop(MainLoop loop) {
    while (loop.frame()) {}
    return loop.finish();
}

#else

namespace {

// The loop as the page holds it, with the last state text it read.
struct PageLoop {
    MainLoop loop;
    std::string state;
};

// The page learns the loop here: its tests read the game's state through it, and hiding or
// leaving the page sends the game away at once.
EM_JS(void, attachToPage, (PageLoop * page), {
    Module['skyhopState'] = function() { return UTF8ToString(Module['_skyhopState'](page)); };
    const away = function() { Module['_skyhopSentAway'](page); };
    document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') away(); });
    window.addEventListener('pagehide', away);
});

// Writes the progress folder's changed files to the browser's storage (the page's browser.js).
EM_JS(void, saveProgress, (), {
    if (Module['saveProgress']) Module['saveProgress']();
});

void runFrame(void* data) {
    MainLoop& loop = static_cast<PageLoop*>(data)->loop;
    const bool goOn = loop.frame();
    saveProgress();
    if (goOn) return;
    emscripten_cancel_main_loop();
    loop.finish();
    saveProgress();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void skyhopSentAway(PageLoop* page) {
    page->loop.sentAway();
    saveProgress();
}

// The text stays the page's to read until its next call.
EMSCRIPTEN_KEEPALIVE const char* skyhopState(PageLoop* page) {
    page->state = page->loop.state();
    return page->state.c_str();
}

}  // extern "C"

int runMainLoop(MainLoop loop) {
    // The page keeps the loop for as long as it is open.
    PageLoop* page = std::make_unique<PageLoop>(PageLoop{std::move(loop), {}}).release();
    attachToPage(page);
    emscripten_set_main_loop_arg(runFrame, page, 0, false);
    return 0;
}

#endif

}  // namespace skyhop
