#pragma once
// A component that writes every lifecycle call into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace test {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    // Index of the first line equal to `s`, or -1.
    int IndexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return int(i);
        return -1;
    }
    int Count(const std::string& s) const {
        int n = 0;
        for (const auto& l : lines) n += l == s;
        return n;
    }
};

class Recorder : public eng::Component {
public:
    Recorder(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    void OnCreate() override { journal_.Add(id_ + ".create"); }
    void OnEnable() override { journal_.Add(id_ + ".enable"); }
    void OnStart() override { journal_.Add(id_ + ".start"); }
    void OnTick() override { journal_.Add(id_ + ".tick"); }
    void OnLateTick() override { journal_.Add(id_ + ".late"); }
    void OnDisable() override { journal_.Add(id_ + ".disable"); }
    void OnDestroy() override { journal_.Add(id_ + ".destroy"); }

private:
    Journal& journal_;
    std::string id_;
};

}  // namespace test
