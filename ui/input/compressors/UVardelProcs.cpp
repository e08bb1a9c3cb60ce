/*
 * Builds the compressor tree in two stages: a model of nested nodes is filtered, grouped and
 * sorted without a widget, then copied item by item into a QTreeWidget. Model and widget are both
 * numbered in preorder, so an index found in the model picks the same item in the view. Nodes and
 * items carry plain pointers to the database's records, which therefore have to outlive the tree's
 * content. The pictures come from an image list kept as a property of the tree, so it has to be
 * attached before a fill for icons to appear.
 */
#include "UVardelProcs.h"

#include "UvbkImageList.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

namespace {

// The key shared by SetVardelTreeImages and VardelTreeImages; both have to use the same name or
// the images are not found.
constexpr const char* ImagesProperty = "VardelTreeImages";

std::string Lower(std::string S)
{
    // tolower is undefined for negative arguments other than EOF, which a signed char yields for
    // bytes above 127; hence the cast to unsigned char.
    for (char& c : S)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return S;
}

// Compares whole entries without regard to case. An empty list holds nothing, so a filter that
// points to an empty list rejects everything, while a null filter pointer is not tested at all.
bool ListHolds(const TvbkStringList& List, const std::string& Text)
{
    const std::string lower = Lower(Text);
    return std::any_of(List.Lines().begin(), List.Lines().end(),
                       [&](const std::string& S) { return Lower(S) == lower; });
}

// Byte order and case-sensitive, unlike the name searches: "Z" comes before "a". The result is
// reduced to -1, 0 or 1.
int TextCompare(const std::string& A, const std::string& B)
{
    const int c = A.compare(B);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Equal within the larger of 1e-12 and 1e-12 times the smaller magnitude.
int FloatCompare(double A, double B)
{
    // The relative part takes over for magnitudes above 1: near 100 the tolerance is 1e-10, so 100
    // and 100.00000000001 count as equal and the next sort key decides.
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(A), std::fabs(B)));
    if (std::fabs(A - B) <= tolerance)
        return 0;
    return A < B ? -1 : 1;
}

// The size used for sorting: the catalogue displacement itself, or divided by the speed. For
// example, 30 at speed 1500 gives 0.02. A speed of zero falls back to the undivided value, which
// avoids a division by zero.
double Displacement(const TvbkCompressorPolynomial& C, bool ByVolume)
{
    if (ByVolume || C.Speed() == 0.0)
        return C.V_disp_cat();
    return C.V_disp_cat() / C.Speed();
}

// Sorts the siblings first and then each node's children, so nodes never leave their parent. The
// sort is stable: nodes that compare equal keep the order in which the database delivered them.
void SortNodes(std::vector<TVardelTreeNode>& Nodes)
{
    std::stable_sort(Nodes.begin(), Nodes.end(), [](const TVardelTreeNode& A, const TVardelTreeNode& B) {
        int compare = 0;
        TVardelHelper::SortVardelTree(nullptr, A, B, 0, compare);
        return compare < 0;
    });
    for (TVardelTreeNode& node : Nodes)
        SortNodes(node.Children);
}

// Adds to Count instead of setting it, so the caller starts it at zero.
void CountNodes(const std::vector<TVardelTreeNode>& Nodes, int& Count)
{
    for (const TVardelTreeNode& node : Nodes) {
        ++Count;
        CountNodes(node.Children, Count);
    }
}

// Index is a countdown shared by the whole recursion: a visited node that is not the target takes
// one off. With roots A (children B and C) and D, index 2 falls to 1 at A and to 0 at B, and C is
// returned.
const TVardelTreeNode* FindAt(const std::vector<TVardelTreeNode>& Nodes, int& Index)
{
    for (const TVardelTreeNode& node : Nodes) {
        if (Index == 0)
            return &node;
        --Index;
        if (const TVardelTreeNode* found = FindAt(node.Children, Index))
            return found;
    }
    return nullptr;
}

// The inverse of FindAt: Index counts the nodes passed before the hit. Name has to be in lower
// case already. Without a hit Index ends at the number of nodes, so it means something only when
// the result is true.
bool FindSelected(const std::vector<TVardelTreeNode>& Nodes, const std::string& Name, int& Index)
{
    for (const TVardelTreeNode& node : Nodes) {
        // Manufacturer and series nodes are counted but cannot match, even if their text equals
        // the name.
        if (node.Compressor && Lower(node.Text) == Name)
            return true;
        ++Index;
        if (FindSelected(node.Children, Name, Index))
            return true;
    }
    return false;
}

// Appends the node and then its children in model order, which keeps the preorder numbering of the
// model. The parent or the tree passed to the constructor owns the new item.
QTreeWidgetItem* AddItem(QTreeWidget& Tree, QTreeWidgetItem* Parent, const TVardelTreeNode& Node,
                         const TvbkImageList* Images)
{
    auto* item = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(&Tree);
    item->setText(0, QString::fromStdString(Node.Text));
    // Items without a compressor leave this role unset; VardelNodeCompressor relies on that to
    // return nullptr for them.
    if (Node.Compressor)
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(Node.Compressor)));
    // An index outside the image list gives an item without an icon instead of an error.
    if (Images && Node.ImageIndex >= 0 && Node.ImageIndex < Images->Count())
        item->setIcon(0, QIcon(Images->Image(Node.ImageIndex)));
    for (const TVardelTreeNode& child : Node.Children)
        AddItem(Tree, item, child, Images);
    return item;
}

// ---- pictures ------------------------------------------------------------------------

void DrawKind(QPainter& P, int Kind)
{
    // The kind stays in the left 16 pixels of the picture; DrawMotor uses the part from x = 17, so
    // the two can be drawn over the same pixmap.
    P.setPen(QPen(QColor(40, 40, 40), 1));
    switch (Kind) {
    case ctReciprocating:  // a cylinder with its piston and rod
        P.setBrush(QColor(200, 205, 215));
        P.drawRect(3, 1, 9, 8);
        P.setBrush(QColor(90, 95, 110));
        P.drawRect(4, 5, 7, 3);
        P.drawLine(7, 8, 7, 14);
        break;
    case ctScroll: {  // a spiral
        QPainterPath path;
        path.moveTo(8, 8);
        // Angle and radius grow together: at i = 40 the angle is 18 radians, nearly three turns,
        // and the radius 6.4 pixels, which still fits the 16-pixel square around (8, 8).
        for (int i = 1; i <= 40; ++i) {
            const double a = i * 0.45;
            const double r = 0.16 * i;
            path.lineTo(8 + r * std::cos(a), 8 + r * std::sin(a));
        }
        P.setBrush(Qt::NoBrush);
        P.setPen(QPen(QColor(20, 90, 170), 1.5));
        P.drawPath(path);
        break;
    }
    case ctScrew:  // two rotors with their threads
        P.setBrush(QColor(210, 190, 140));
        P.drawRoundedRect(1, 2, 14, 5, 2, 2);
        P.drawRoundedRect(1, 9, 14, 5, 2, 2);
        // x runs through 3, 6, 9 and 12, so the last slanted line ends at 14, inside the rotor's
        // right edge at 15.
        for (int x = 3; x < 15; x += 3) {
            P.drawLine(x, 2, x + 2, 7);
            P.drawLine(x, 9, x + 2, 14);
        }
        break;
    case ctCentrifugal:  // an impeller
        P.setBrush(QColor(180, 220, 180));
        P.drawEllipse(1, 1, 14, 14);
        // Six blades, 60 degrees apart, from the centre to a radius of 6, one pixel short of the
        // rim.
        for (int i = 0; i < 6; ++i) {
            const double a = i * 3.14159265 / 3.0;
            P.drawLine(QPointF(8, 8), QPointF(8 + 6 * std::cos(a), 8 + 6 * std::sin(a)));
        }
        break;
    default:  // rolling piston: a roller inside its cylinder
        P.setBrush(QColor(230, 200, 200));
        P.drawEllipse(1, 1, 14, 14);
        P.setBrush(QColor(150, 60, 60));
        P.drawEllipse(5, 6, 8, 8);
        break;
    }
}

void DrawMotor(QPainter& P, int Motor)
{
    P.setPen(QPen(QColor(40, 40, 40), 1));
    switch (Motor) {
    case mcHermetic:  // a closed dome
        P.setBrush(QColor(70, 110, 160));
        P.drawRoundedRect(18, 2, 12, 12, 5, 5);
        break;
    case mcSemiHermetic:  // a bolted housing, half open
        P.setBrush(QColor(70, 110, 160));
        P.drawRect(18, 2, 12, 12);
        P.setBrush(QColor(235, 235, 235));
        P.drawRect(24, 2, 6, 12);
        P.drawLine(21, 2, 21, 14);
        break;
    default:  // an open motor with its shaft
        P.setBrush(QColor(235, 235, 235));
        P.drawRect(21, 3, 9, 10);
        P.setBrush(QColor(70, 70, 70));
        P.drawRect(17, 7, 4, 2);
        break;
    }
}

// The size has to match the 32 x 16 of the image list made in MakeVardelTreeImages. Transparent
// filling lets the tree's background and selection colour show through.
QPixmap Picture(const std::function<void(QPainter&)>& Draw)
{
    QPixmap pixmap(32, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    Draw(painter);
    return pixmap;
}

}  // namespace

// ---- the node model -------------------------------------------------------------------

int TVardelTreeModel::NodeCount() const
{
    int count = 0;
    CountNodes(Roots, count);
    return count;
}

const TVardelTreeNode* TVardelTreeModel::NodeAt(int Index) const
{
    // FindAt stops at exactly zero, so a negative index is turned away before the walk.
    if (Index < 0)
        return nullptr;
    return FindAt(Roots, Index);
}

bool VardelTreeShows(TvbkCompressorPolynomial& C, const TVardelTreeFilter& F)
{
    if (F.RNumbers && !ListHolds(*F.RNumbers, C.RNumber()))
        return false;
    const unsigned type = static_cast<unsigned>(C.CompressorType());
    // The masks have eight bits, one for each type value: 0x05 admits the values 0 and 2. A
    // negative value becomes a huge unsigned one and is rejected here too, before it could be used
    // as a shift count.
    if (type > 7 || ((F.TypeMask >> type) & 1U) == 0)
        return false;
    if (C.AutoGenerated() && C.AutoHidden())
        return false;
    const unsigned motor = static_cast<unsigned>(C.MotorConfiguration());
    if (motor > 7 || ((F.MotorMask >> motor) & 1U) == 0)
        return false;
    if (F.OnlyTranscritical && !C.Transcritical())
        return false;
    if (!F.AllowUserCompressors && C.UserComp())
        return false;
    // A compressor that ignores the frequency is shown whatever the two switches say. A frequency
    // that is neither f50 nor f60 passes as well.
    if (!C.IgnoreFrequency()) {
        if (C.Frequency() == f50 && !F.Show50Hz)
            return false;
        if (C.Frequency() == f60 && !F.Show60Hz)
            return false;
    }
    if (F.CapacityFrom > -0.01 && F.CapacityTo > -0.01) {
        // The capacity is wanted even where the default conditions lie outside the envelope. The
        // check is switched on again on both ways out, also after an exception, and is then on
        // regardless of its earlier state.
        C.SetCheckEnvelope(false);
        double capacity = 0;
        try {
            capacity = C.DefaultCompCapacity();
        } catch (...) {
            C.SetCheckEnvelope(true);
            throw;
        }
        C.SetCheckEnvelope(true);
        // The limits are in kW and the capacity in W: 10 to 20 accepts 10000 to 20000, both ends
        // included. Written as a negated range, the test also rejects a NaN capacity.
        if (!(F.CapacityFrom * 1000.0 <= capacity && capacity <= F.CapacityTo * 1000.0))
            return false;
    }
    return true;
}

int VardelCompressorImage(const TvbkCompressorPolynomial& C)
{
    // Motor value 1 with type value 2 gives 2 + 5 + 2 = 9. The 2 skips the manufacturer and series
    // pictures, and the 5 is the number of kinds drawn for each motor in MakeVardelTreeImages; the
    // two functions have to change together.
    return 2 + 5 * static_cast<int>(C.MotorConfiguration()) + static_cast<int>(C.CompressorType());
}

TVardelTreeModel BuildVardelTree(TvbkManufacturerList& Database, const TVardelTreeFilter& Filter)
{
    TVardelTreeModel model;
    for (int m = 0; m < Database.Count(); ++m) {
        if (Filter.Manufacturers && !ListHolds(*Filter.Manufacturers, Database.Strings(m)))
            continue;
        TvbkCompressorPolynomialList* list = Database.Compressors(m);
        if (!list)
            continue;
        // Stays -1 until the first compressor passes the filter, so a manufacturer with nothing to
        // show gets no node.
        int manufacturer = -1;  // index in model.Roots
        // Holds indices, not pointers, because Children may move its elements when it grows.
        // Series that differ only in case share a node, which shows the spelling met first.
        std::map<std::string, std::size_t> series;  // lower-case series text -> child index
        const auto manufacturerNode = [&]() -> TVardelTreeNode& {
            if (manufacturer < 0) {
                TVardelTreeNode node;
                node.Level = 0;
                node.Text = Database.Strings(m);
                node.ImageIndex = 0;
                model.Roots.push_back(std::move(node));
                manufacturer = static_cast<int>(model.Roots.size()) - 1;
            }
            return model.Roots[static_cast<std::size_t>(manufacturer)];
        };
        for (int i = 0; i < list->Count(); ++i) {
            TvbkCompressorPolynomial* c = list->Items(i);
            if (!c || !VardelTreeShows(*c, Filter))
                continue;
            const std::string seriesText = CompressorSeries(*c);
            TVardelTreeNode node;
            node.Text = c->IDName();
            node.Compressor = c;
            node.ImageIndex = VardelCompressorImage(*c);
            // A compressor without a series hangs directly under its manufacturer at level 1,
            // where it is sorted by its text among the series nodes.
            if (seriesText.empty()) {
                node.Level = 1;
                manufacturerNode().Children.push_back(std::move(node));
                continue;
            }
            // The reference stays valid for the rest of this pass, since Roots grows only inside
            // manufacturerNode.
            TVardelTreeNode& parent = manufacturerNode();
            const std::string key = Lower(seriesText);
            auto found = series.find(key);
            if (found == series.end()) {
                TVardelTreeNode s;
                s.Level = 1;
                s.Text = seriesText;
                s.ImageIndex = 1;
                parent.Children.push_back(std::move(s));
                found = series.emplace(key, parent.Children.size() - 1).first;
            }
            node.Level = 2;
            parent.Children[found->second].Children.push_back(std::move(node));
        }
    }
    // Sorting has to come before the search below, because SelectedIndex refers to the final
    // order. It also makes the child indices in the series maps stale, which are out of use by
    // then.
    SortNodes(model.Roots);
    const std::string name = Lower(Filter.NameToSelect);
    int index = 0;
    model.SelectedIndex = FindSelected(model.Roots, name, index) ? index : -1;
    return model;
}

// ---- the tree view -----------------------------------------------------------------------

void SetVardelTreeImages(QTreeWidget& Tree, TvbkImageList* Images)
{
    // The QPointer turns null when the image list is destroyed, so a later fill finds no images
    // instead of a dangling pointer.
    Tree.setProperty(ImagesProperty, QVariant::fromValue(QPointer<QObject>(Images)));
    // Without images the invalid size leaves the icon size to the style.
    Tree.setIconSize(Images ? QSize(Images->Width(), Images->Height()) : QSize());
}

TvbkImageList* VardelTreeImages(const QTreeWidget& Tree)
{
    const QVariant v = Tree.property(ImagesProperty);
    if (!v.isValid())
        return nullptr;
    return qobject_cast<TvbkImageList*>(v.value<QPointer<QObject>>().data());
}

TvbkImageList* MakeVardelTreeImages(QObject* Parent)
{
    // The order of the Add calls is the numbering that ImageIndex uses: 0 manufacturer, 1 series,
    // then the compressors.
    auto* images = new TvbkImageList(32, 16, Parent);
    images->Add(Picture([](QPainter& P) {  // manufacturer: a works with its chimney
        P.setPen(QPen(QColor(60, 60, 60), 1));
        P.setBrush(QColor(190, 120, 80));
        P.drawRect(2, 6, 20, 8);
        P.drawRect(16, 1, 4, 5);
        P.setBrush(QColor(250, 240, 170));
        for (int x = 4; x < 16; x += 5)
            P.drawRect(x, 9, 3, 3);
    }));
    images->Add(Picture([](QPainter& P) {  // series: a folder
        P.setPen(QPen(QColor(140, 110, 30), 1));
        P.setBrush(QColor(240, 205, 90));
        P.drawRect(2, 4, 18, 10);
        P.drawRect(2, 2, 7, 2);
    }));
    // The motor is the outer loop, as VardelCompressorImage expects: motor 2 with kind 4 comes
    // last, at 2 + 10 + 4 = 16.
    for (int motor = 0; motor < 3; ++motor)
        for (int kind = 0; kind < 5; ++kind)
            images->Add(Picture([&](QPainter& P) {
                DrawKind(P, kind);
                DrawMotor(P, motor);
            }));
    return images;
}

TvbkCompressorPolynomial* VardelNodeCompressor(const QTreeWidgetItem* Item)
{
    if (!Item)
        return nullptr;
    return static_cast<TvbkCompressorPolynomial*>(Item->data(0, Qt::UserRole).value<void*>());
}

void FillVardelTree(QTreeWidget& Tree, TvbkManufacturerList& Database, const TVardelTreeFilter& Filter)
{
    // Has to be found before Tree.clear(), which deletes the items. The iterator walks in preorder
    // and includes collapsed branches, so the count agrees with the model's numbering.
    int oldIndex = -1;
    if (QTreeWidgetItem* current = Tree.currentItem()) {
        int i = 0;
        for (QTreeWidgetItemIterator it(&Tree); *it; ++it, ++i)
            if (*it == current) {
                oldIndex = i;
                break;
            }
    }
    // Built before the tree is touched: if a capacity calculation throws, the old content stays in
    // place.
    const TVardelTreeModel model = BuildVardelTree(Database, Filter);
    // Sorting by the widget would rearrange the items and break the match between model index and
    // item.
    Tree.setSortingEnabled(false);
    Tree.clear();
    const TvbkImageList* images = VardelTreeImages(Tree);
    for (const TVardelTreeNode& root : model.Roots)
        AddItem(Tree, nullptr, root, images);

    // A name that was found wins over the old position. Otherwise old index 12 is used with 13 or
    // more nodes, while with 10 nodes nothing is selected.
    int select = model.SelectedIndex;
    if (select < 0 && oldIndex >= 0 && oldIndex < model.NodeCount())
        select = oldIndex;
    QTreeWidgetItem* selected = nullptr;
    if (select >= 0) {
        int i = 0;
        for (QTreeWidgetItemIterator it(&Tree); *it; ++it, ++i)
            if (i == select) {
                selected = *it;
                break;
            }
    }
    Tree.setCurrentItem(selected);
    if (selected) {
        selected->setSelected(true);
        Tree.scrollToItem(selected);
    } else {
        Tree.clearSelection();
    }
}

void FillVardelTree(QTreeWidget& Tree, TvbkManufacturerList& Database, const TvbkStringList* RNumbers, bool Show50Hz,
                    bool Show60Hz, const std::string& NameToSelect, double CapacityFrom, double CapacityTo,
                    std::uint8_t TypeMask, std::uint8_t MotorMask, const TvbkStringList* Manufacturers,
                    bool AllowUserCompressors, bool OnlyTranscritical)
{
    TVardelTreeFilter filter;
    filter.RNumbers = RNumbers;
    filter.Show50Hz = Show50Hz;
    filter.Show60Hz = Show60Hz;
    filter.NameToSelect = NameToSelect;
    filter.CapacityFrom = CapacityFrom;
    filter.CapacityTo = CapacityTo;
    filter.TypeMask = TypeMask;
    filter.MotorMask = MotorMask;
    filter.Manufacturers = Manufacturers;
    filter.AllowUserCompressors = AllowUserCompressors;
    filter.OnlyTranscritical = OnlyTranscritical;
    FillVardelTree(Tree, Database, filter);
}

// ---- the order ---------------------------------------------------------------------------

int TVardelHelper::Compare(int Level, const std::string& Text1, const std::string& Text2,
                           const TvbkCompressorPolynomial* A, const TvbkCompressorPolynomial* B)
{
    // Decides on its own for manufacturers, and for level 2 nodes that lack a record.
    int compare = TextCompare(Text1, Text2);
    if (Level == 1) {
        // Both sides are tested so that "Former types" goes last whichever argument it arrives in;
        // the text order alone would put it among the other series.
        if (Text1 == FormerTypesSeries)
            return 1;
        if (Text2 == FormerTypesSeries)
            return -1;
        return compare;
    }
    if (Level != 2 || !A || !B)
        return compare;
    compare = static_cast<int>(A->CompressorType()) - static_cast<int>(B->CompressorType());
    // Discontinued compressors of the same type are ordered by their text before cylinders and
    // displacement are considered.
    if (compare == 0 && A->Category() == FormerTypesSeries)
        compare = TextCompare(Text1, Text2);
    // The plain difference serves as the result: 4 against 6 cylinders gives -2, so the smaller
    // machine comes first.
    if (compare == 0 && A->CompressorType() == ctReciprocating)
        compare = A->NCylinders() - B->NCylinders();
    if (compare == 0) {
        // One compressor that ignores the frequency switches both to the undivided displacement,
        // so that like is compared with like.
        const bool byVolume = A->IgnoreFrequency() || B->IgnoreFrequency();
        compare = FloatCompare(Displacement(*A, byVolume), Displacement(*B, byVolume));
    }
    if (compare == 0)
        compare = TextCompare(A->Name(), B->Name());
    if (compare == 0)
        compare = TextCompare(A->RNumber(), B->RNumber());
    if (compare == 0)
        compare = FloatCompare(A->Speed(), B->Speed());
    return compare;
}

void TVardelHelper::SortVardelTree(QObject* Sender, const TVardelTreeNode& Node1, const TVardelTreeNode& Node2,
                                   int Data, int& Compare)
{
    static_cast<void>(Sender);
    static_cast<void>(Data);
    Compare = TVardelHelper::Compare(Node1.Level, Node1.Text, Node2.Text, Node1.Compressor, Node2.Compressor);
}

void TVardelHelper::SortVardelTree(QObject* Sender, const QTreeWidgetItem* Node1, const QTreeWidgetItem* Node2,
                                   int Data, int& Compare)
{
    static_cast<void>(Sender);
    static_cast<void>(Data);
    int level = 0;
    // The depth is taken from Node1 alone, so both items are expected to be on the same level. A
    // top-level item has no parent and gets 0.
    for (const QTreeWidgetItem* p = Node1->parent(); p; p = p->parent())
        ++level;
    Compare = TVardelHelper::Compare(level, Node1->text(0).toStdString(), Node2->text(0).toStdString(),
                                     VardelNodeCompressor(Node1), VardelNodeCompressor(Node2));
}
