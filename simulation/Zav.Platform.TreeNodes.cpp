/*
 * Keeps a tree of text nodes that own their children, with one selection and a change callback,
 * and supplies the default text order. Texts are turned into keys of base letter, accent and case,
 * which are compared in that order of weight. Sorting moves only the owning pointers, so node
 * addresses, parent links and the selection survive it. Clearing and adding do not raise the
 * callback, so whoever rebuilds the tree calls Changed once at the end.
 */
#include "Zav.Platform.TreeNodes.h"

#include <algorithm>
#include <cstdint>

namespace {

// One character of a text for ordering: its base letter (lower case), its
// accent class and its case.
struct TCollationChar {
    char32_t Base;
    int Accent;
    int Upper;
};

// Latin-1 letters U+00C0..U+00FF: base letter and accent class (0 none).
constexpr char kLatin1Base[64] = {
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 't', 's',
    'a', 'a', 'a', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
    'd', 'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 't', 'y',
};
// One row serves both cases, since each lower-case letter lies 32 places above its capital.
constexpr int kLatin1Accent[32] = {
    1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 5, 1, 2, 3, 5, 9, 4, 1, 2, 3, 4, 5, 0, 10, 1, 2, 3, 5, 2, 11, 12,
};

// Decodes UTF-8 by the lead byte: C3 A9 becomes U+00E9, which yields base e, accent class 2 and no
// capital. A lead byte with too few bytes after it counts as one character of its own value, so
// the loop never reads past the end and still advances. Continuation bytes are not checked.
std::vector<TCollationChar> CollationKey(const std::string& S)
{
    std::vector<TCollationChar> key;
    key.reserve(S.size());
    for (size_t i = 0; i < S.size();) {
        const auto c = static_cast<std::uint8_t>(S[i]);
        char32_t cp = c;
        size_t len = 1;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < S.size()) {
            cp = ((c & 0x1F) << 6) | (static_cast<std::uint8_t>(S[i + 1]) & 0x3F);
            len = 2;
        } else if (c >= 0xE0 && c < 0xF0 && i + 2 < S.size()) {
            cp = ((c & 0x0F) << 12) | ((static_cast<std::uint8_t>(S[i + 1]) & 0x3F) << 6) |
                 (static_cast<std::uint8_t>(S[i + 2]) & 0x3F);
            len = 3;
        } else if (c >= 0xF0 && i + 3 < S.size()) {
            cp = ((c & 0x07) << 18) | ((static_cast<std::uint8_t>(S[i + 1]) & 0x3F) << 12) |
                 ((static_cast<std::uint8_t>(S[i + 2]) & 0x3F) << 6) |
                 (static_cast<std::uint8_t>(S[i + 3]) & 0x3F);
            len = 4;
        }
        i += len;
        TCollationChar k{cp, 0, 0};
        if (cp >= 'A' && cp <= 'Z') {
            k.Base = cp + ('a' - 'A');
            k.Upper = 1;
        } else if (cp >= 0xC0 && cp <= 0xFF && kLatin1Base[cp - 0xC0] != 0) {
            k.Base = static_cast<char32_t>(kLatin1Base[cp - 0xC0]);
            k.Accent = kLatin1Accent[(cp - 0xC0) % 32];
            // U+00DF, the sharp s, sits among the capitals but is a lower-case letter.
            k.Upper = cp < 0xE0 && cp != 0xDF ? 1 : 0;
        }
        key.push_back(k);
    }
    return key;
}

// Takes a long long because char32_t is unsigned, and a negative difference of two base letters
// would otherwise wrap to a large positive number.
int Sign(long long v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

}  // namespace

int TreeTextCompare(const std::string& A, const std::string& B)
{
    const auto ka = CollationKey(A);
    const auto kb = CollationKey(B);
    const size_t n = std::min(ka.size(), kb.size());
    for (size_t i = 0; i < n; ++i)
        if (ka[i].Base != kb[i].Base)
            return Sign(static_cast<long long>(ka[i].Base) - static_cast<long long>(kb[i].Base));
    // Length counts before accents and case, so those two passes only see texts with the same base
    // letters throughout.
    if (ka.size() != kb.size())
        return ka.size() < kb.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i)
        if (ka[i].Accent != kb[i].Accent)
            return Sign(ka[i].Accent - kb[i].Accent);
    for (size_t i = 0; i < n; ++i)
        if (ka[i].Upper != kb[i].Upper)
            return Sign(ka[i].Upper - kb[i].Upper);
    // Different bytes can still give equal keys, for instance a lone E9 at the end and C3 A9. The
    // byte order separates them, so zero means identical texts.
    return Sign(A.compare(B));
}

void TvbkTreeNodes::Clear()
{
    // The selection is dropped first, as it points into the nodes about to be freed. Pointers
    // returned by Add are invalid afterwards too.
    FSelected = nullptr;
    FRoots.clear();
}

TvbkTreeNode* TvbkTreeNodes::Add(TvbkTreeNode* Parent, std::string Text)
{
    auto node = std::make_unique<TvbkTreeNode>();
    node->FText = std::move(Text);
    node->FParent = Parent;
    // Taken before the move, which leaves node empty. The address stays valid as the lists grow,
    // because they hold pointers to the nodes.
    TvbkTreeNode* raw = node.get();
    (Parent == nullptr ? FRoots : Parent->FChildren).push_back(std::move(node));
    return raw;
}

namespace {

void SortLevel(std::vector<std::unique_ptr<TvbkTreeNode>>& Nodes, const TvbkTreeCompare& Compare)
{
    std::stable_sort(Nodes.begin(), Nodes.end(),
                     [&](const std::unique_ptr<TvbkTreeNode>& a, const std::unique_ptr<TvbkTreeNode>& b) {
                         return Compare(a->Text(), b->Text()) < 0;
                     });
}

}  // namespace

void TvbkTreeNodes::AlphaSort(const TvbkTreeCompare& Compare)
{
    // Calling an empty std::function throws, so the default order replaces it here.
    const TvbkTreeCompare compare = Compare ? Compare : TvbkTreeCompare(TreeTextCompare);
    // A list of levels still to sort takes the place of recursion. The addresses in it stay good
    // because each child list lives inside its node, which sorting does not move.
    std::vector<std::vector<std::unique_ptr<TvbkTreeNode>>*> levels{&FRoots};
    while (!levels.empty()) {
        auto* nodes = levels.back();
        levels.pop_back();
        SortLevel(*nodes, compare);
        for (auto& n : *nodes)
            levels.push_back(&n->FChildren);
    }
    Changed();
}

std::vector<TvbkTreeNode*> TvbkTreeNodes::InOrder() const
{
    std::vector<TvbkTreeNode*> out;
    std::vector<TvbkTreeNode*> stack;
    // Pushed in reverse so that the first root is popped first. With roots A and B, and children
    // a1 and a2 under A, the result is A, a1, a2, B.
    for (auto it = FRoots.rbegin(); it != FRoots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        TvbkTreeNode* node = stack.back();
        stack.pop_back();
        out.push_back(node);
        for (int i = node->Count() - 1; i >= 0; --i)
            stack.push_back(node->Item(i));
    }
    return out;
}

void TvbkTreeNodes::Select(TvbkTreeNode* Node)
{
    // Selecting the same node again stays silent, so a handler that repeats the selection does not
    // call itself without end.
    if (Node == FSelected)
        return;
    FSelected = Node;
    Changed();
}

void TvbkTreeNodes::Changed() const
{
    if (OnChange)
        OnChange();
}
