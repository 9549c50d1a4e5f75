// A component that writes every lifecycle call into a shared journal, so
// tests can assert the exact order the engine calls things in.
#pragma once

#include "platform/core/component.h"

#include <string>
#include <vector>

struct Journal {
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> l;
        return l;
    }
    static void add(const std::string& s) { lines().push_back(s); }
    static void clear() { lines().clear(); }
    static int count(const std::string& s)
    {
        int n = 0;
        for (const auto& l : lines())
            if (l == s) ++n;
        return n;
    }
    static int indexOf(const std::string& s)
    {
        for (std::size_t i = 0; i < lines().size(); ++i)
            if (lines()[i] == s) return static_cast<int>(i);
        return -1;
    }
};

class Probe : public Component {
public:
    std::string label = "?";
    Ref<GameObject> other;  // scene field, checked from Awake
    int frames = 0;

    void Awake() override;
    void OnEnable() override { Journal::add(label + ".OnEnable"); }
    void OnDisable() override { Journal::add(label + ".OnDisable"); }
    void Start() override { Journal::add(label + ".Start"); }
    void Update() override;
    void FixedUpdate() override { Journal::add(label + ".FixedUpdate"); }
    void LateUpdate() override { Journal::add(label + ".LateUpdate"); }
    void OnDestroy() override { Journal::add(label + ".OnDestroy"); }

    void ping() { Journal::add(label + ".ping"); }
    void pong() { Journal::add(label + ".pong"); }
};
