/*
 * Checks the chi-square test of a die's faces in three layers: the tail function that turns a
 * statistic into a chance, the fit worked out from face counts, and the verdict drawn from a fit.
 * The verdict rows are given their fits ready-made, so they don't depend on the first two layers.
 */
#include "FaceFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace dice;

// Q(a, y) in closed form where a is whole or a half: on both sides of a + 1, where the series
// and the continued fraction take over, and far in the tail.
TEST(UpperGammaQ, AgreesWithClosedForms) {
    // Q(2.5, y), which five degrees of freedom need: the chance for a statistic x is Q(5/2, x/2),
    // so the row at y = 6.7 is a statistic of 13.4.
    const auto halfTwo = [](double y) {
        return std::erfc(std::sqrt(y)) + std::exp(-y) *
                                             (2 * std::sqrt(y) + 4 * std::pow(y, 1.5) / 3) /
                                             std::sqrt(std::numbers::pi);
    };
    struct Row {
        double a;
        double y;
        double q;
    };
    const std::vector<Row> rows{
        {1, 0.3, std::exp(-0.3)},
        {1, 3.0, std::exp(-3.0)},
        {1, 50.0, std::exp(-50.0)},
        {2, 1.5, std::exp(-1.5) * 2.5},
        {2, 40.0, std::exp(-40.0) * 41},
        {3, 2.0, std::exp(-2.0) * (1 + 2 + 2)},
        {0.5, 0.2, std::erfc(std::sqrt(0.2))},
        {0.5, 8.0, std::erfc(std::sqrt(8.0))},
        {2.5, 1.0, halfTwo(1.0)},
        {2.5, 6.7, halfTwo(6.7)},
        {2.5, 30.0, halfTwo(30.0)},
    };
    for (const Row& r : rows) {
        // The tolerance scales with the expected value. At y = 50 that is about 2e-22, and a fixed
        // 1e-12 would let even a result of zero pass.
        EXPECT_NEAR(UpperGammaQ(r.a, r.y), r.q, r.q * 1e-12) << r.a << ", " << r.y;
    }
    EXPECT_EQ(UpperGammaQ(3, 0), 1.0);
}

// A die rolled 60 times that showed a six 20 times: chi-square 13.4 on 5 degrees, p = 0.0199.
TEST(FitOfFaces, KnownCase) {
    // Sixty rolls expect 10 a face, so the squared differences 25 + 4 + 1 + 4 + 0 + 100 = 134,
    // over 10, make 13.4.
    const std::vector<std::int64_t> counts{5, 8, 9, 8, 10, 20};
    const FaceFit fit = FitOfFaces(counts);
    EXPECT_EQ(fit.rolls, 60);
    EXPECT_EQ(fit.degrees, 5);
    EXPECT_NEAR(fit.statistic, 13.4, 1e-12);
    EXPECT_NEAR(fit.p, 0.019905, 5e-6);
    const std::vector<std::int64_t> even{10, 10, 10, 10, 10, 10};
    EXPECT_EQ(FitOfFaces(even).statistic, 0);
    EXPECT_EQ(FitOfFaces(even).p, 1.0);
}

TEST(FairnessOf, CriesNoWolfOverManyLooks) {
    struct Row {
        const char* name;
        FaceFit fit;
        int looks;
        Fairness verdict;
    };
    // The rows fit a chance multiplied by the number of looks: 0.004 over six is 0.024, no longer
    // below 0.01, and 0.0005 over three is 0.0015, which drops from far from even to unusual. The
    // limit itself is not unusual, and 29 rolls of six faces miss the 30 needed whatever the
    // chance.
    const std::vector<Row> rows{
        {"fewer than five a face", {29, 6, 40, 5, 1e-7}, 1, Fairness::TooFewRolls},
        {"five a face", {30, 6, 40, 5, 1e-7}, 1, Fairness::FarFromEven},
        {"a twentieth is nothing", {600, 6, 11, 5, 0.05}, 1, Fairness::NothingUnusual},
        {"one in 250 alone", {600, 6, 17, 5, 0.004}, 1, Fairness::Unusual},
        {"one in 250 of six kinds", {600, 6, 17, 5, 0.004}, 6, Fairness::NothingUnusual},
        {"one in 2000 alone", {600, 6, 23, 5, 0.0005}, 1, Fairness::FarFromEven},
        {"one in 2000 of three", {600, 6, 23, 5, 0.0005}, 3, Fairness::Unusual},
        {"at the threshold", {600, 6, 17, 5, 0.01}, 1, Fairness::NothingUnusual},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FairnessOf(r.fit, r.looks), r.verdict) << r.name;
    }
}
