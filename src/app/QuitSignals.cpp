#include "app/QuitSignals.h"

#include <csignal>
#include <initializer_list>

#include "platform/engine/Application.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_signalled = 0;

void OnQuitSignal(int signal) {
  if (g_signalled) {  // the second one: the player wants out now
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  g_signalled = 1;
}

}  // namespace

void CatchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT}) {
    // One ignored as the game started stays so: a shell's background job is not to take Ctrl+C.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void QuitOnSignal() {
  if (g_signalled) engine::Application::Quit();
}

}  // namespace app
