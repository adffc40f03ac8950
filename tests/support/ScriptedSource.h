#pragma once

#include "BatchingSource.h"

#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <vector>

// A source of uniform values that plays back a script, for tests that must know every die.
// Once the script is used up it gives 0, a face of 1. It counts reseeds and draws.
class ScriptedSource final : public BatchingSource<ScriptedSource> {
public:
    ScriptedSource() = default;
    explicit ScriptedSource(std::vector<double> values)
        : m_values(std::move(values)) {}

    // The value that rolls this face on a die of that many sides.
    static double forFace(int face, int sides) { return (face - 0.5) / sides; }

    // Appends draws that roll these faces, one after another, on dice of that many sides.
    ScriptedSource& faces(int sides, std::initializer_list<int> faces) {
        for (const int face : faces) {
            m_values.push_back(forFace(face, sides));
        }
        return *this;
    }

    void Reseed() override { ++m_reseeds; }
    // Each value of the script must lie in [0, 1).
    dice::UniformBits NextBits() override {
        ++m_draws;
        const double u = m_next < m_values.size() ? m_values[m_next++] : 0.0;
        assert(u >= 0.0 && u < 1.0);
        return static_cast<dice::UniformBits>(u * 0x1p53);
    }

    int reseeds() const { return m_reseeds; }
    std::size_t draws() const { return m_draws; }
    bool scriptUsedUp() const { return m_next == m_values.size(); }

private:
    std::vector<double> m_values;
    std::size_t m_next = 0;
    std::size_t m_draws = 0;
    int m_reseeds = 0;
};
