#pragma once
// Resumable routines: C++20 coroutines that a component starts and the frame loop resumes.
//
//   engine::Routine Blink() {
//     co_await engine::WaitForSeconds(1.0f);   // scaled time: stands still at time scale 0
//     co_await engine::NextFrame();
//     co_await OtherRoutine();                 // runs another routine to its end
//   }
//
// A routine runs at once up to its first wait when started, then resumes in the routine phase of
// a later frame. It ends with its last statement, with StopCoroutine / StopAllCoroutines, when
// its object is deactivated or destroyed, and with its scene.
//
// Keep the operand of co_await free of temporaries that own something: a lambda that captures a
// shared_ptr or a string by copy, or a braced struct holding one. GCC 12 destroys such temporaries
// more than once across the suspension (a reference count then drops to zero early). Capture
// `this` or plain pointers, or name the lambda first and pass the variable.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
struct RoutineTask;

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, ScaledUntil, RealUntil, Predicate, FixedStep };

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine frame to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine inside another runs it to its end before the caller goes on.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle caller) noexcept;
  void await_resume() noexcept {}

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

/// Names one started routine, for StopCoroutine. 0 names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// One running routine, owned by its scene.
struct RoutineTask {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::function<bool()> predicate;
  long readyFrame = 0;
  bool running = false;
  bool stopped = false;
};

namespace detail {
void SetWait(Routine::promise_type& p, WaitKind kind, double until, std::function<bool()> predicate = {});
}

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Resumes after the next fixed step (none run while the time scale is 0).
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
