/*
 * Lets engine tests compare the order of callbacks as plain strings. Several components can share
 * one Journal; an entry joins the component's tag and the step, as in "c:update". It is added
 * before the matching hook runs, so whatever the hook sets off is listed after it.
 */
#pragma once
// A component that writes its lifecycle steps into a journal, with optional
// hooks, for the engine tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace enginetest {

struct Journal {
    std::vector<std::string> events;
    void add(std::string e) { events.push_back(std::move(e)); }
};

class Rec : public engine::Component {
  public:
    Rec(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    std::function<void(Rec&)> createHook, startHook, updateHook, destroyHook;
    bool recordUpdates = true;

    void onCreate() override {
        journal_.add(tag_ + ":create");
        if (createHook) createHook(*this);
    }
    void onEnable() override { journal_.add(tag_ + ":enable"); }
    void onDisable() override { journal_.add(tag_ + ":disable"); }
    void onStart() override {
        journal_.add(tag_ + ":start");
        if (startHook) startHook(*this);
    }
    void onUpdate() override {
        // Clearing recordUpdates mutes just the journal entry; updateHook still runs.
        if (recordUpdates) journal_.add(tag_ + ":update");
        if (updateHook) updateHook(*this);
    }
    void onDestroy() override {
        journal_.add(tag_ + ":destroy");
        if (destroyHook) destroyHook(*this);
    }
    void onApplicationPause(bool paused) override {
        journal_.add(tag_ + (paused ? ":pause" : ":resume"));
    }

    Journal& journal() { return journal_; }
    const std::string& tag() const { return tag_; }

  private:
    // Held by reference, so tests must create the journal before the engine that owns the
    // component.
    Journal& journal_;
    std::string tag_;
};

}  // namespace enginetest
