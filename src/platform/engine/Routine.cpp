/*
 * Links coroutines to the scene's scheduler. Each wait records in the RoutineTask what it waits
 * for, and the scene later resumes the task's current handle. When one routine awaits another,
 * current moves to the inner one and comes back to the caller at its end.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // Only an awaited routine has a parent, which goes on at once. For an outermost one the no-op
  // handle returns control to whoever resumed it.
  if (p.parent) {
    if (p.task) p.task->current = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  Debug::LogError("A routine threw an exception; the game cannot go on safely");
  std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  promise_type& child = handle_.promise();
  child.parent = caller;
  // The inner routine shares the caller's task, so its waits reach the same scheduler entry.
  child.task = caller.promise().task;
  if (child.task) child.task->current = handle_;
  return handle_;
}

namespace detail {
void SetWait(Routine::promise_type& p, WaitKind kind, double until, std::function<bool()> predicate) {
  RoutineTask* task = p.task;
  if (!task) return;
  task->wait = kind;
  task->until = until;
  task->predicate = std::move(predicate);
  // Even a wait of 0 seconds lasts until the next frame at the earliest.
  task->readyFrame = Time::frameCount() + 1;
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  detail::SetWait(h.promise(), WaitKind::ScaledUntil, Time::time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  detail::SetWait(h.promise(), WaitKind::RealUntil, Time::realtimeSinceStartup() + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  detail::SetWait(h.promise(), WaitKind::NextFrame, 0.0);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
  // Resumed by the scene's fixed step, not by its per-frame routine pass.
  detail::SetWait(h.promise(), WaitKind::FixedStep, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  detail::SetWait(h.promise(), WaitKind::Predicate, 0.0, predicate);
}

}  // namespace engine
