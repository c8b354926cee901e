/*
 * Checks the Tree binary search tree together with the Foid classes that search, walk and rebuild
 * it. AddFoid's Find descends from a given node, links a new node where the search falls off and
 * records an existing match in tree.found. Walks visit nodes in a direction and return a level
 * count. ArrFoid gathers the nodes during a walk and rebuilds them into a balanced tree, whose
 * root the caller must store, while KeepDepthBounded repairs the tree after a single insertion.
 * Trees hold pointers to Keys, so each test keeps its keys alive in keys_ or a local vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "Tree.h"

namespace {

// Ordered by v alone; its address lets a test tell a stored key from a copy.
struct Key {
  int v;
  bool operator==(const Key& o) const { return v == o.v; }
  bool operator<(const Key& o) const { return v < o.v; }
};

// The printing tests expect this k-prefixed form, while operator<< gives the bare number for gtest
// messages.
void PrintKey(std::ostream& os, const Key& k) { os << 'k' << k.v; }

std::ostream& operator<<(std::ostream& os, const Key& k) { return os << k.v; }

using KeyTree = Tree<Key>;

// Records the keys in visiting order.
struct Recorder : SortFoid<Key> {
  std::vector<int> seen;
  void Visit(node<Key>* n) override { seen.push_back(n->value->v); }
};

// Keys kept alive for a tree, which never owns them.
class TreeTest : public testing::Test {
 protected:
  // Inserts each value, in order, through AddFoid.
  void Insert(const std::vector<int>& values) {
    for (int v : values) {
      keys_.push_back(std::make_unique<Key>(Key{v}));
      AddFoid<Key>(&tree_).Find(keys_.back().get(), tree_.root);
    }
  }

  // A plain SortFoid visits without recording, so only the returned level count matters: 0 for an
  // empty tree, 1 for a single node.
  int Levels() { return SortFoid<Key>().Walk(tree_.root, 1, 0); }

  void Balance() {
    // The array is sized to the node count and filled by an in-order walk; Balance returns the new
    // root instead of setting it, so it is stored here.
    ArrFoid<Key> arr(tree_.nodes);
    arr.Walk(tree_.root, 1, 0);
    tree_.root = arr.Balance();
  }

  // Direction 1 gives ascending order and 2 descending.
  std::vector<int> InOrder(int dir = 1) {
    Recorder r;
    r.Walk(tree_.root, dir, 0);
    return r.seen;
  }

  // Every child's parent link points back; the root has none.
  void ExpectConsistentLinks(node<Key>* n, node<Key>* parent) {
    if (n == nullptr) return;
    EXPECT_EQ(n->parent, parent);
    ExpectConsistentLinks(n->left, n);
    ExpectConsistentLinks(n->right, n);
  }

  std::vector<std::unique_ptr<Key>> keys_;
  KeyTree tree_;
};

// Find returns true both when the key is present and when it was just inserted; found holds the
// matching node, or null after an insertion.
TEST_F(TreeTest, FindInsertsMissingKeysAndReportsPresentOnes) {
  Insert({5, 3, 8});
  ASSERT_NE(tree_.root, nullptr);
  EXPECT_EQ(tree_.nodes, 3);
  EXPECT_EQ(tree_.root->value->v, 5);
  EXPECT_EQ(tree_.root->left->value->v, 3);
  EXPECT_EQ(tree_.root->right->value->v, 8);
  EXPECT_EQ(tree_.root->left->parent, tree_.root);
  EXPECT_EQ(tree_.found, nullptr);

  Key again{3};
  EXPECT_TRUE(AddFoid<Key>(&tree_).Find(&again, tree_.root));
  EXPECT_EQ(tree_.found, tree_.root->left);
  EXPECT_EQ(tree_.nodes, 3);

  Key fresh{4};
  EXPECT_TRUE(AddFoid<Key>(&tree_).Find(&fresh, tree_.root));
  EXPECT_EQ(tree_.found, nullptr);
  EXPECT_EQ(tree_.nodes, 4);
  // The node keeps the caller's pointer, not a copy of the key.
  EXPECT_EQ(tree_.root->left->right->value, &fresh);
}

TEST_F(TreeTest, MultiTreeInsertsEqualKeys) {
  tree_.multi = true;
  Insert({2, 2, 2});
  EXPECT_EQ(tree_.nodes, 3);
  EXPECT_EQ(InOrder(), (std::vector<int>{2, 2, 2}));
}

// A null start is treated as an empty tree: the new node becomes the root with no parent.
TEST_F(TreeTest, NullStartSearchesTheEmptyTree) {
  Key k{1};
  EXPECT_TRUE(AddFoid<Key>(&tree_).Find(&k, nullptr));
  ASSERT_NE(tree_.root, nullptr);
  EXPECT_EQ(tree_.root->value, &k);
  EXPECT_EQ(tree_.root->parent, nullptr);
}

// A search that only reports where it fell off.
struct Probe : FindFoid<Key> {
  using FindFoid<Key>::FindFoid;
  node<Key>* parent = nullptr;
  // Called with the last node reached; its return value becomes Find's result, and returning false
  // without linking anything leaves the tree unchanged.
  bool Missing(Key*, node<Key>* p, node<Key>**) override {
    parent = p;
    return false;
  }
};

TEST_F(TreeTest, MissingDecidesTheResultOfAFailedSearch) {
  Insert({5, 3});
  Key k{4};
  Probe probe(&tree_);
  EXPECT_FALSE(probe.Find(&k, tree_.root));
  EXPECT_EQ(probe.parent, tree_.root->left);
  EXPECT_EQ(tree_.nodes, 2);
}

// 4, 2, 6, 1, 3, 5, 7 fill three full levels and 8 hangs under 7, so there are 4 levels.
TEST_F(TreeTest, WalkVisitsInOrderAndCountsLevels) {
  EXPECT_EQ(Levels(), 0);
  EXPECT_TRUE(InOrder().empty());
  Insert({4});
  EXPECT_EQ(InOrder(), std::vector<int>{4});
  EXPECT_EQ(Levels(), 1);
  Insert({2, 6, 1, 3, 5, 7, 8});
  EXPECT_EQ(InOrder(1), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(InOrder(2), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(Levels(), 4);
}

TEST_F(TreeTest, WalkOfASubtreeStaysInside) {
  Insert({4, 2, 6, 1, 3, 5, 7});
  Recorder r;
  // The result is the starting level plus the subtree's levels: 1 + 2 = 3 for the subtree {1, 2,
  // 3}.
  EXPECT_EQ(r.Walk(tree_.root->left, 1, 1), 3);
  EXPECT_EQ(r.seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(TreeTest, BalancingSmallTrees) {
  struct Case {
    int count;
    int levels;
  };
  // Balancing gives the fewest levels that hold the count, e.g. 3 levels for 7 nodes; with 2 nodes
  // the lower key becomes the root and the other its right child.
  for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{7, 3}}) {
    KeyTree tree;
    std::vector<std::unique_ptr<Key>> keys;
    for (int v = 1; v <= c.count; ++v) {
      keys.push_back(std::make_unique<Key>(Key{v}));
      AddFoid<Key>(&tree).Find(keys.back().get(), tree.root);
    }
    ArrFoid<Key> arr(tree.nodes);
    arr.Walk(tree.root, 1, 0);
    tree.root = arr.Balance();
    EXPECT_EQ(SortFoid<Key>().Walk(tree.root, 1, 0), c.levels) << c.count;
    EXPECT_EQ(tree.root->parent, nullptr);
    if (c.count == 2) {
      EXPECT_EQ(tree.root->value->v, 1);
      EXPECT_EQ(tree.root->left, nullptr);
      ASSERT_NE(tree.root->right, nullptr);
      EXPECT_EQ(tree.root->right->value->v, 2);
      EXPECT_EQ(tree.root->right->parent, tree.root);
    }
  }
}

TEST_F(TreeTest, BalancingALargeRandomTreeKeepsEveryNode) {
  std::vector<int> values(5000);
  for (int i = 0; i < 5000; ++i) values[i] = i * 3;
  // The fixed seed gives the same shape on every run.
  std::shuffle(values.begin(), values.end(), std::mt19937(12345));
  Insert(values);
  std::vector<int> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  Balance();
  EXPECT_EQ(InOrder(), sorted);
  EXPECT_EQ(Levels(), 13);  // 2^12 < 5001 <= 2^13
  ExpectConsistentLinks(tree_.root, nullptr);
  EXPECT_EQ(tree_.nodes, 5000);
  Key present{2997};
  EXPECT_TRUE(AddFoid<Key>(&tree_).Find(&present, tree_.root));
  EXPECT_EQ(tree_.found->value->v, 2997);
}

TEST_F(TreeTest, ListShapedTreeWalksAndBalances) {
  // Ascending inserts give a chain of right links; built directly to keep the
  // test fast.
  const int n = 200000;
  node<Key>* last = nullptr;
  for (int i = 0; i < n; ++i) {
    keys_.push_back(std::make_unique<Key>(Key{i}));
    node<Key>* fresh = tree_.NewNode(keys_.back().get());
    if (last == nullptr) {
      tree_.root = fresh;
    } else {
      last->right = fresh;
      fresh->parent = last;
    }
    last = fresh;
  }
  EXPECT_EQ(Levels(), n);
  Recorder r;
  r.Walk(tree_.root, 1, 0);
  ASSERT_EQ(r.seen.size(), static_cast<size_t>(n));
  EXPECT_TRUE(std::is_sorted(r.seen.begin(), r.seen.end()));
  Balance();
  EXPECT_EQ(Levels(), 18);  // 2^17 < 200001 <= 2^18
  EXPECT_EQ(InOrder().size(), static_cast<size_t>(n));
}

// Insertions in any order, each followed by KeepDepthBounded: no node ever
// lies deeper than the bound, the order is kept and every node stays.
TEST_F(TreeTest, BoundedInsertionsStayShallowInEveryOrder) {
  const int n = 20000;
  std::vector<int> ascending(n), descending(n), zigzag(n), shuffled(n);
  for (int i = 0; i < n; ++i) {
    ascending[i] = i;
    descending[i] = n - i;
    // Alternates low and high values: 0, 39999, 2, 39997, and so on.
    zigzag[i] = i % 2 == 0 ? i : n * 2 - i;
    // 7919 shares no factor with 20000 (2^5 * 5^4), so this is a permutation of 0 to n-1.
    shuffled[i] = static_cast<int>((i * 7919LL) % n);
  }
  for (const auto& order : {ascending, descending, zigzag, shuffled}) {
    // Resetting root and count starts an empty tree for each order; the keys of earlier orders
    // stay in keys_.
    tree_.root = nullptr;
    tree_.nodes = 0;
    for (int v : order) {
      keys_.push_back(std::make_unique<Key>(Key{v}));
      AddFoid<Key> add(&tree_);
      add.Find(keys_.back().get(), tree_.root);
      ASSERT_NE(add.added, nullptr);
      KeepDepthBounded(tree_, add.added);
      // Only the new node can have passed the bound.
      int depth = 0;
      // Depth counts the parent links from the new node up to the root, so the root has depth 0.
      for (node<Key>* m = add.added; m->parent != nullptr; m = m->parent) ++depth;
      ASSERT_LE(depth, DepthBound(tree_.nodes)) << tree_.nodes;
    }
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(InOrder(), sorted);
    ExpectConsistentLinks(tree_.root, nullptr);
    // Levels counts the nodes on the longest path, one more than the greatest depth, hence the +
    // 1.
    EXPECT_LE(Levels(), DepthBound(n) + 1);
  }
}

// Small trees keep their shape: seven ascending keys still make a list.
TEST_F(TreeTest, BoundLeavesSmallTreesAlone) {
  for (int v = 1; v <= 7; ++v) {
    keys_.push_back(std::make_unique<Key>(Key{v}));
    AddFoid<Key> add(&tree_);
    add.Find(keys_.back().get(), tree_.root);
    EXPECT_FALSE(KeepDepthBounded(tree_, add.added));
  }
  EXPECT_EQ(Levels(), 7);
  // A seven-node list has depth 6, below DepthBound(7) = 10, so KeepDepthBounded changed nothing
  // on any of the inserts above.
  EXPECT_EQ(DepthBound(7), 10);
  EXPECT_EQ(DepthBound(0), 4);
}

TEST_F(TreeTest, BuildRefusesTooDeepRanges) {
  Insert({1, 2});
  ArrFoid<Key> arr(tree_.nodes);
  arr.Walk(tree_.root, 1, 0);
  node<Key>* second = tree_.root->right;
  // A depth past kMaxDepth is refused with -2 before any link changes, so the second node keeps
  // its parent; at the limit the one-node range is built, returning 1 and clearing that node's
  // parent.
  EXPECT_EQ(arr.Build(1, 1, ArrFoid<Key>::kMaxDepth + 1), -2);
  EXPECT_EQ(second->parent, tree_.root);
  EXPECT_EQ(arr.Build(1, 1, ArrFoid<Key>::kMaxDepth), 1);
  EXPECT_EQ(second->parent, nullptr);
}

TEST_F(TreeTest, ArrFoidTooSmallThrowsCodeOne) {
  Insert({1, 2, 3});
  // The array holds only two of the three nodes: the walk throws a Capacity DBError and leaves the
  // array marked full.
  ArrFoid<Key> arr(2);
  try {
    arr.Walk(tree_.root, 1, 0);
    FAIL() << "no DBError";
  } catch (const DBError& e) {
    EXPECT_EQ(e.code, DBErrorCode::Capacity);
  }
  EXPECT_TRUE(arr.nodes.full);
}

TEST_F(TreeTest, BalanceOfNothingIsNull) {
  ArrFoid<Key> arr(0);
  EXPECT_EQ(arr.Walk(tree_.root, 1, 0), 0);
  EXPECT_EQ(arr.Balance(), nullptr);
}

TEST_F(TreeTest, ListFoidCollectsCopiesInAscendingOrder) {
  Insert({5, 1, 9, 3});
  List<Key> list;
  // A walk in direction 2 leaves the list in ascending order, and each entry is a holder.
  ListFoid<Key>(&list).Walk(tree_.root, 2, 0);
  std::vector<int> got;
  for (List<Key>::Iter it(list); !it.AtEnd(); it.Next()) {
    got.push_back(it.Get().v);
    EXPECT_TRUE(it.cur->IsHolder());
  }
  EXPECT_EQ(got, (std::vector<int>{1, 3, 5, 9}));
  // Key 1 was inserted second, so it lives in keys_[1]; a different address shows the list holds
  // copies.
  EXPECT_NE(&list.At(0), keys_[1].get());
}

TEST_F(TreeTest, PrintWritesTheTreeAndItsNodes) {
  std::ostringstream empty;
  tree_.Print(empty);
  EXPECT_EQ(empty.str(), "");
  Insert({2, 1, 3});
  std::ostringstream os;
  tree_.Print(os);
  // A header, then each node's key, parent, left and right, with "--" for none. Nodes appear
  // newest first (3, 1, 2), the order of the tree's node list.
  EXPECT_EQ(os.str(),
            "\nBinary tree of 3 nodes, root is k2\n"
            "Node k3: \tlinks: k2\t--\t--\n"
            "Node k1: \tlinks: k2\t--\t--\n"
            "Node k2: \tlinks: --\tk1\tk3\n");
}

TEST_F(TreeTest, NodeListPrintsTheKeys) {
  Insert({2, 1});
  std::ostringstream os;
  // Tree derives from List<node<Key>>, and the qualified call picks the list's printing over
  // Tree::Print; again the newest node, k1, comes first.
  tree_.List<node<Key>>::Print(os);
  EXPECT_EQ(os.str(), "Default printing of list\n - elem #0: k1\n - elem #1: k2\n\n");
}

}  // namespace
