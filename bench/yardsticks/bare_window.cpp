// The smallest program that does what the game's window does: an SDL2 window
// with an OpenGL ES 2 context, the same size and attributes as the game's,
// cleared and presented. It is the yardstick the start-up, memory and idle
// figures divide by.
//
//   bare_window                 presents one frame, logs "first frame", exits
//   bare_window --seconds S     then goes on presenting at 60 frames a second
//                               (vsync on, as the game asks) for S seconds
//   bare_window --pictures N    also holds N bytes of pixels (a level's decoded
//                               pictures), touched once, while it runs
//
// "first frame" goes to stderr right after the first swap, so a caller can
// time the process to its first presented frame.
#include <SDL.h>
#include <SDL_opengles2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    double seconds = 0;
    std::size_t pictureBytes = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--pictures") == 0)
            pictureBytes = std::size_t(std::strtoull(argv[i + 1], nullptr, 10));
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(
        "bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);

    // Pixels held like a level's decoded pictures: allocated and written once.
    std::vector<unsigned char> pictures(pictureBytes, 1);

    auto frame = [&] {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    };
    frame();
    std::fputs("first frame\n", stderr);
    std::fflush(stderr);

    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
    auto next = Clock::now();
    while (Clock::now() < end) {
        // Paced like the game: vsync when the driver has it, a sleep otherwise.
        next += std::chrono::microseconds(16667);
        frame();
        std::this_thread::sleep_until(next);
    }
    volatile unsigned char keep = pictures.empty() ? 0 : pictures[pictures.size() / 2];
    (void)keep;
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
