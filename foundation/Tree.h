// Binary search tree whose nodes live in the tree's own list, and the
// functors that search, insert into, walk and rebalance it.
//
// Keys are not owned by the tree: a node points at a key kept elsewhere
// (a vocabulary entry, a pair), which must outlive the tree. Key types need
// `operator==` and `operator<`, and a PrintKey overload for printing.
#pragma once

#include <ostream>

#include "Array.h"
#include "List.h"

// Writes a key for tree printing; the key types overload it.
template <class T>
void PrintKey(std::ostream& os, const T& key) {
  os << key;
}

// One tree node: a key and three links. Owned by the list of its tree.
template <class T>
struct node {
  T* value;                // not owned
  node* parent = nullptr;  // null at the root
  node* left = nullptr;    // keys ordered before `value`
  node* right = nullptr;   // the other keys

  explicit node(T* key) : value(key) {}
  node(const node&) = default;
  node& operator=(const node&) = default;
  virtual ~node() = default;

  // "Node <key>: \tlinks: <parent>\t<left>\t<right>" and a line end, "--"
  // for a missing link.
  virtual void Print(std::ostream& os) const {
    os << "Node ";
    PrintKey(os, *value);
    os << ": \tlinks: ";
    PrintLink(os, parent);
    os << '\t';
    PrintLink(os, left);
    os << '\t';
    PrintLink(os, right);
    os << '\n';
  }

 private:
  static void PrintLink(std::ostream& os, const node* n) {
    if (n == nullptr) {
      os << "--";
    } else {
      PrintKey(os, *n->value);
    }
  }
};

// A node as an element of its tree's list: its key.
template <class T>
std::ostream& operator<<(std::ostream& os, const node<T>& n) {
  PrintKey(os, *n.value);
  return os;
}

// The tree. Every node is created by NewNode and held by the tree's list
// (as an ElemH) until the tree is destroyed; keys are never deleted. Links
// change only through insertion and balancing. Not copyable: copies would
// share nodes whose links belong to one tree.
template <class T>
class Tree : public List<node<T>> {
 public:
  node<T>* root = nullptr;   // null for an empty tree
  node<T>* found = nullptr;  // node of the key equal to the last searched one
  int nodes = 0;             // number of nodes created
  bool multi = false;        // searches skip the equality test

  Tree() = default;
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  // A node for `key` without links, put in front of the node list.
  node<T>* NewNode(T* key) {
    ++nodes;
    return this->Prepend(new node<T>(key));
  }

  // Nothing for an empty tree; else "\nBinary tree of <nodes> nodes, root is
  // <key>" and a line end, then every node, the most recent first.
  void Print(std::ostream& os) const override {
    if (root == nullptr) return;
    os << "\nBinary tree of " << nodes << " nodes, root is ";
    PrintKey(os, *root->value);
    os << '\n';
    for (typename List<node<T>>::Iter it(*this); !it.AtEnd(); it.Next()) it.Get().Print(os);
  }
};

// Search from a node; what happens where the search falls off the tree is
// decided by Missing.
template <class T>
struct FindFoid {
  Tree<T>* tree;

  explicit FindFoid(Tree<T>* searched) : tree(searched) {}
  virtual ~FindFoid() = default;

  // Descends from `n` towards `key`. Sets tree->found to the node of an
  // equal key and returns true (unless the tree is multi); otherwise leaves
  // found null and returns Missing for the link where the search fell off.
  // A null `n` stands for the empty tree: the link is the tree's root.
  bool Find(T* key, node<T>* n) {
    if (n == nullptr) {
      tree->found = nullptr;
      return Missing(key, nullptr, &tree->root);
    }
    for (;;) {
      if (!tree->multi) {
        if (*key == *n->value) {
          tree->found = n;
          return true;
        }
        tree->found = nullptr;
      }
      node<T>** link = *key < *n->value ? &n->left : &n->right;
      if (*link == nullptr) return Missing(key, n, link);
      n = *link;
    }
  }

  // Called with the key, the node the search ended at and its empty link.
  virtual bool Missing(T* key, node<T>* parent, node<T>** link) = 0;
};

// Search that inserts a missing key where the search fell off.
template <class T>
struct AddFoid : FindFoid<T> {
  using FindFoid<T>::FindFoid;

  node<T>* added = nullptr;  // the node the last search inserted, if any

  bool Missing(T* key, node<T>* parent, node<T>** link) override {
    node<T>* n = this->tree->NewNode(key);
    n->parent = parent;
    *link = n;
    added = n;
    return true;
  }
};

// In-order walk over a subtree; counts the levels it passes.
template <class T>
struct SortFoid {
  int levels = 0;  // deepest level met so far

  SortFoid() = default;
  SortFoid(const SortFoid&) = delete;
  SortFoid& operator=(const SortFoid&) = delete;
  virtual ~SortFoid() = default;

  // Visits the subtree of `n` (at `depth` + 1) in ascending order (dir 1)
  // or descending order (dir 2); returns `levels`. Moves through the parent
  // links without recursion, so degenerate (list-shaped) trees need no
  // stack; the walk never leaves the subtree of `n`.
  int Walk(node<T>* n, int dir, int depth) {
    if (n == nullptr) return 0;
    auto along = [dir](node<T>* m) { return dir == 1 ? m->left : m->right; };
    auto across = [dir](node<T>* m) { return dir == 1 ? m->right : m->left; };
    auto descend = [&](node<T>* m) {
      Deeper(depth);
      while (along(m) != nullptr) {
        m = along(m);
        Deeper(depth);
      }
      return m;
    };
    node<T>* q = descend(n);
    for (;;) {
      Visit(q);
      if (across(q) != nullptr) {
        q = descend(across(q));
        continue;
      }
      // Climb past the nodes whose opposite side is done.
      for (;;) {
        if (q == n) return levels;
        node<T>* p = q->parent;
        --depth;
        bool cameAlong = along(p) == q;
        q = p;
        if (cameAlong) break;
      }
    }
  }

  virtual void Visit(node<T>* n) { (void)n; }

 private:
  void Deeper(int& depth) {
    ++depth;
    if (levels < depth) levels = depth;
  }
};

// Collects the nodes of a walk in an array and relinks them as a balanced
// tree. The array must hold every node walked (DBError Capacity otherwise).
template <class T>
struct ArrFoid : SortFoid<T> {
  // Deepest level Build links (the root is at 0). With 31 levels every tree
  // whose node count fits an int is relinked completely.
  static constexpr int kMaxDepth = 30;

  tarr<node<T>*> nodes;

  explicit ArrFoid(int n) : nodes(n) {}

  void Visit(node<T>* n) override { nodes.Append(n); }

  // Relinks the collected nodes lo..hi (lo <= hi) as a balanced subtree and
  // returns the index of its root, or -2 without linking anything when
  // `depth` exceeds kMaxDepth.
  int Build(int lo, int hi, int depth) {
    if (depth > kMaxDepth) return -2;
    if (lo == hi) {
      Unlink(nodes.items[lo]);
      return lo;
    }
    int mid = (lo + hi) / 2;
    int low = lo == mid ? -1 : Build(lo, mid - 1, depth + 1);
    int high = Build(mid + 1, hi, depth + 1);
    node<T>* m = nodes.items[mid];
    Unlink(m);
    if (low >= 0) {
      m->left = nodes.items[low];
      m->left->parent = m;
    }
    if (high >= 0) {
      m->right = nodes.items[high];
      m->right->parent = m;
    }
    return mid;
  }

  // Relinks all collected nodes as one balanced tree and returns its root
  // (null when none were collected).
  node<T>* Balance() {
    if (nodes.count == 0) return nullptr;
    return nodes.items[Build(0, nodes.count - 1, 0)];
  }

 private:
  static void Unlink(node<T>* n) { n->parent = n->left = n->right = nullptr; }
};

// Walk that prepends a copy of each visited key to a list: walking in
// descending order (dir 2) leaves the list in ascending order.
template <class T>
struct ListFoid : SortFoid<T> {
  List<T>* list;  // not owned

  explicit ListFoid(List<T>* target) : list(target) {}

  void Visit(node<T>* n) override { list->Prepend(new T(*n->value)); }
};

// Walk that counts the nodes of a subtree.
template <class T>
struct CountFoid : SortFoid<T> {
  int counted = 0;

  void Visit(node<T>* n) override {
    (void)n;
    ++counted;
  }
};

// Deepest depth (the root is at 0) KeepDepthBounded allows in a tree of
// `nodes` nodes: twice the ideal depth plus kDepthSlack.
constexpr int kDepthSlack = 4;
inline int DepthBound(int nodes) {
  int ideal = 0;
  while (ideal < 31 && (1LL << ideal) < static_cast<long long>(nodes) + 1) ++ideal;
  return 2 * ideal + kDepthSlack;
}

// Called after `added` was linked into `tree` as a leaf. When it lies deeper
// than DepthBound(tree.nodes), relinks the smallest subtree on its path
// whose larger side holds more than 1/sqrt(2) of its nodes as a balanced
// one (one always exists at that depth); afterwards no node lies deeper
// than the bound again. The in-order sequence of the nodes does not change.
// Costs O(log n) amortised per insertion, so sorted insertions keep the
// tree logarithmic. Returns true when it relinked.
template <class T>
bool KeepDepthBounded(Tree<T>& tree, node<T>* added) {
  int depth = 0;
  for (node<T>* n = added; n->parent != nullptr; n = n->parent) ++depth;
  if (depth <= DepthBound(tree.nodes)) return false;
  // Climb with the size of the subtree we come from until its share of
  // the parent's subtree is too large: 2 * size(child)^2 > size(parent)^2.
  long long size = 1;
  node<T>* child = added;
  node<T>* top = added->parent;
  for (;; child = top, top = top->parent) {
    if (top == nullptr) return false;
    node<T>* other = top->left == child ? top->right : top->left;
    CountFoid<T> sibling;
    sibling.Walk(other, 1, 0);
    const long long whole = size + 1 + sibling.counted;
    if (2 * size * size > whole * whole) {
      size = whole;
      break;
    }
    size = whole;
  }
  node<T>* above = top->parent;
  node<T>** link = above == nullptr     ? &tree.root
                   : above->left == top ? &above->left
                                        : &above->right;
  ArrFoid<T> collect(static_cast<int>(size));
  collect.Walk(top, 1, 0);
  *link = collect.Balance();
  (*link)->parent = above;
  return true;
}

// Where two nodes of one tree stand in its in-order sequence: -1 when `a`
// comes before `b`, 0 for the same node, 1 after. Costs the depth of both.
template <class T>
int InOrderCompare(const node<T>* a, const node<T>* b) {
  auto depthOf = [](const node<T>* n) {
    int d = 0;
    for (; n->parent != nullptr; n = n->parent) ++d;
    return d;
  };
  int da = depthOf(a);
  int db = depthOf(b);
  const node<T>* belowA = nullptr;  // child of `a` on the way up from the original a
  const node<T>* belowB = nullptr;
  auto up = [](const node<T>*& n, const node<T>*& below) {
    below = n;
    n = n->parent;
  };
  for (; da > db; --da) up(a, belowA);
  for (; db > da; --db) up(b, belowB);
  while (a != b) {
    up(a, belowA);
    up(b, belowB);
  }
  // `a` is now the lowest common ancestor; each original node is either it
  // or lies below it on the side its `below` child shows.
  const int sideA = belowA == nullptr ? 0 : belowA == a->left ? -1 : 1;
  const int sideB = belowB == nullptr ? 0 : belowB == a->left ? -1 : 1;
  return sideA == sideB ? 0 : sideA < sideB ? -1 : 1;
}
