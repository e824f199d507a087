// The proportional layout of the main window, driven by its client size
// alone. The tasks window follows the same rule for its own controls
// (Vedo_n::Follow_Main_Window), from the sizes this window announces.
#include "vedo.h"
#include "widgets/twips.h"

#include <QLayout>

namespace {

// The covered control arrays, in the order of their rows: text boxes,
// labels, pictures, lists, then the ribbon shapes. visit(row, control) is
// called for each. Returns the row where the ribbon shapes begin.
template <class Visit>
int Visit_Covered(const Layout_State &layout, const std::array<TextField *, 3> &text, const std::array<QLabel *, 4> &labels,
                  const std::array<PictureBox *, 1> &pictures, const std::array<ListBox *, 1> &lists,
                  const std::array<ShapeBox *, 4> &shapes, Visit visit)
{
    int k = 0;
    const auto array = [&](const auto &controls, int bound_entry) {
        for (int i = 0; i <= layout.Layout_Bound[size_t(bound_entry)] && i < int(controls.size()); ++i)
            visit(k++, static_cast<QWidget *>(controls[size_t(i)]));
    };
    array(text, 1);
    array(labels, 2);
    array(pictures, 3);
    array(lists, 4);
    const int ribbon = k;
    array(shapes, 5);
    return ribbon;
}

} // namespace

QSizeF Vedo::Client_Twips() const
{
    return QSizeF(Px_To_Twips(m_client->width()), Px_To_Twips(m_client->height()));
}

void Vedo::Capture_Layout()
{
    Layout.Layout_Bound = {};
    Layout.Layout_Bound[1] = 1;
    Layout.Layout_Bound[2] = 3;
    Layout.Layout_Bound[3] = 0;
    Layout.Layout_Bound[4] = 0;
    Layout.Layout_Bound[5] = 3;
    if (layout())
        layout()->activate();
    const QSizeF client = Client_Twips();
    Layout.Lenta_Row = quint8(Visit_Covered(Layout, Text_U, Label_U, Picture_Ur, List_Ur, Shape_Lenta, [&](int k, QWidget *control) {
        const TwipsRect r = Twips_Of(control);
        auto &row = Layout.Layout_Ratio[size_t(k)];
        row[0] = Layout_Ratio_Of(client.width(), r.left);
        row[1] = Layout_Ratio_Of(client.height(), r.top);
        row[2] = Layout_Ratio_Of(client.width(), r.width);
        row[3] = Layout_Ratio_Of(client.height(), r.height);
    }));
    m_layout_captured = true;
    Compute_Gauge(Layout.Lenta_Row);
    Compute_Ribbon(Layout.Lenta_Row + 2);
    emit Layout_Captured(client);
}

void Vedo::Form_Resize()
{
    if (!m_layout_captured)
        return;
    const QSizeF client = Client_Twips();
    Visit_Covered(Layout, Text_U, Label_U, Picture_Ur, List_Ur, Shape_Lenta, [&](int k, QWidget *control) {
        const auto &row = Layout.Layout_Ratio[size_t(k)];
        Move_Twips(control, {int(std::lround(Coordinate_From_Ratio(client.width(), row[0]))),
                             int(std::lround(Coordinate_From_Ratio(client.height(), row[1]))),
                             int(std::lround(Coordinate_From_Ratio(client.width(), row[2]))),
                             int(std::lround(Coordinate_From_Ratio(client.height(), row[3])))});
    });
    emit Client_Resized(client);
}
