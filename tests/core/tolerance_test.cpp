// Tolerance comparisons, numeric helpers and the bubble sort.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/bubble_sort.h"
#include "core/tolerance.h"

struct CompareCase {
  double a, b, eps;
  int result;
};

TEST(Tolerance, ComparesWithinTheTolerance) {
  const CompareCase cases[] = {
      {1.0, 1.0000009, 1e-6, 0}, {1.0, 1.0000011, 1e-6, -1}, {1.0000011, 1.0, 1e-6, 1},
      {NAN, 1.0, 1e-6, 1},       {1.0, NAN, 1e-6, 1},        {-5, -5, 0, 0},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(compare_with_tolerance(c.a, c.b, c.eps), c.result) << c.a << " " << c.b;
    EXPECT_EQ(equal_with_tolerance(c.a, c.b, c.eps), c.result == 0 && !std::isnan(c.a + c.b));
  }
  EXPECT_EQ(sign_with_tolerance(-1e-7), 1);
  EXPECT_EQ(sign_with_tolerance(0), 1);
  EXPECT_EQ(sign_with_tolerance(-2e-6), -1);
  EXPECT_EQ(sign_with_tolerance(NAN), 1);
  EXPECT_EQ(min_value(2.0, 3.0), 2.0);
  EXPECT_EQ(max_value(2, 3), 3);
}

TEST(Tolerance, SafeInverseFunctionsStayInTheirDomain) {
  EXPECT_DOUBLE_EQ(safe_asin(1 + 1e-9, 1e-6), k_pi / 2);
  EXPECT_DOUBLE_EQ(safe_asin(2, 1e-6), k_pi / 2);
  EXPECT_DOUBLE_EQ(safe_asin(NAN, 1e-6), k_pi / 2);
  EXPECT_DOUBLE_EQ(safe_asin(-1 - 1e-9, 1e-6), -k_pi / 2);
  EXPECT_DOUBLE_EQ(safe_asin(0.5, 1e-6), std::asin(0.5));
  EXPECT_DOUBLE_EQ(safe_acos(1 + 1e-9, 1e-6), 0);
  EXPECT_DOUBLE_EQ(safe_acos(-1.5, 1e-6), k_pi);
  EXPECT_DOUBLE_EQ(safe_acos(0.5, 1e-6), std::acos(0.5));
  EXPECT_DOUBLE_EQ(safe_sqrt(-1e-9, 1e-6), 0);
  EXPECT_DOUBLE_EQ(safe_sqrt(-4, 1e-6), 0);
  EXPECT_DOUBLE_EQ(safe_sqrt(4, 1e-6), 2);
}

struct RoundCase {
  int n;
  double x, rounded;
};

TEST(Tolerance, RoundsHalfAwayFromZero) {
  const RoundCase cases[] = {
      {0, 2.5, 3},    {0, -2.5, -3},  {2, 1.005, 1},
      {1, 0.25, 0.3}, {0, 2.4999, 2}, {3, -1.2345, -1.235},
  };
  for (const RoundCase& c : cases) EXPECT_DOUBLE_EQ(round_to_decimals(c.n, c.x), c.rounded);
}

TEST(Tolerance, ScaledCeilingAndRoundingToIntegers) {
  EXPECT_EQ(ceil_scaled(0, 2 + 1e-11), 2);
  EXPECT_EQ(ceil_scaled(0, 2.001), 3);
  EXPECT_EQ(ceil_scaled(0, -2.5), -2);
  EXPECT_EQ(ceil_scaled(2, 1.234), 124);
  EXPECT_EQ(ceil_scaled(0, NAN), 0);
  EXPECT_EQ(ceil_scaled(0, 1e300), INT64_MAX);
  EXPECT_EQ(round_to_long(2.5), 3);
  EXPECT_EQ(round_to_long(-2.5), -2);
  EXPECT_EQ(round_to_long(-1e300), INT64_MIN);
  EXPECT_EQ(round_to_long(NAN), 0);
  EXPECT_DOUBLE_EQ(truncate_to_decimals(2, 1.239), 1.23);
  EXPECT_DOUBLE_EQ(truncate_to_decimals(0, -1.9), -1);
  EXPECT_DOUBLE_EQ(truncate_to_decimals(10, 1.239), 1.239);
  EXPECT_DOUBLE_EQ(truncate_to_decimals(9, 1e300), 1e300);
  EXPECT_DOUBLE_EQ(degrees_to_radians(180), k_pi);
  EXPECT_DOUBLE_EQ(radians_to_degrees(k_pi / 2), 90);
}

TEST(Tolerance, DoubleToStringAlwaysFits) {
  const double values[] = {12.5, -0.125, 1e15, 1e16, -1.7976931348623157e308, INFINITY, NAN};
  const char* texts[] = {"12.500000", "-0.125000", "1000000000000000.000000", nullptr, nullptr,
                         "inf",       nullptr};
  for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
    char* text = double_to_string(values[i]);
    EXPECT_LT(std::strlen(text), 25u);
    if (texts[i]) {
      EXPECT_STREQ(text, texts[i]);
    }
    if (std::isfinite(values[i])) {
      EXPECT_NEAR(std::strtod(text, nullptr), values[i], std::fabs(values[i]) * 1e-14);
    }
    delete[] text;
  }
}

namespace {
struct Item {
  int key;
  int order;
};

int greater_first_moves(const void* left, const void* right) {
  const Item* a = static_cast<const Item*>(left);
  const Item* b = static_cast<const Item*>(right);
  return a->key > b->key ? -1 : 0;
}

int g_calls = 0;
int counting_ascending(const void* left, const void* right) {
  ++g_calls;
  return greater_first_moves(left, right);
}
}  // namespace

TEST(BubbleSort, SortsStablyAndReportsMovement) {
  std::vector<Item> items = {{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}};
  EXPECT_TRUE(bubble_sort(items.data(), 5, sizeof(Item), greater_first_moves));
  const int keys[] = {1, 1, 2, 3, 3};
  const int orders[] = {1, 4, 3, 0, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(items[i].key, keys[i]);
    EXPECT_EQ(items[i].order, orders[i]);
  }
  g_calls = 0;
  EXPECT_FALSE(bubble_sort(items.data(), 5, sizeof(Item), counting_ascending));
  EXPECT_EQ(g_calls, 4);  // one pass
  EXPECT_FALSE(bubble_sort(items.data(), 1, sizeof(Item), greater_first_moves));
  EXPECT_FALSE(bubble_sort(items.data(), 0, sizeof(Item), greater_first_moves));
}

TEST(BubbleSort, SeededRandomArraysComeOutSorted) {
  unsigned seed = 20210913;
  std::printf("seed %u\n", seed);
  std::srand(seed);
  for (int round = 0; round < 50; ++round) {
    int n = std::rand() % 40;
    std::vector<Item> items(n);
    for (int i = 0; i < n; ++i) items[i] = {std::rand() % 10, i};
    bubble_sort(items.data(), n, sizeof(Item), greater_first_moves);
    for (int i = 1; i < n; ++i) {
      ASSERT_LE(items[i - 1].key, items[i].key);
      if (items[i - 1].key == items[i].key) {
        ASSERT_LT(items[i - 1].order, items[i].order);
      }
    }
  }
}

TEST(BubbleSort, SwapsBytes) {
  char a[] = "abc", b[] = "xyz";
  swap_bytes(a, b, 2);
  EXPECT_STREQ(a, "xyc");
  EXPECT_STREQ(b, "abz");
}
