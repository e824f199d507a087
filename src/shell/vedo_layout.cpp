// The proportional layout of the two working windows, driven by the main
// window's client size alone.
#include "vedo.h"

#include "app/window_owner.h"
#include "tasks/vedo_n.h"

#include <QLayout>

namespace {

// The covered control arrays, in the order their rows are captured: text
// boxes, labels, pictures, lists of both windows, then the ribbon shapes.
template <class Visit>
void Visit_Covered(Vedo &vedo, Vedo_n &tasks, const Layout_State &layout, Visit visit)
{
    const auto array = [&](auto &controls, int bound_entry) {
        for (int i = 0; i <= layout.Layout_Bound[size_t(bound_entry)] && i < int(controls.size()); ++i)
            visit(static_cast<QWidget *>(controls[size_t(i)]));
    };
    array(vedo.Text_U, 1);
    array(tasks.Text_Un, 11);
    array(vedo.Label_U, 2);
    array(tasks.Chasownik_Label, 12);
    array(vedo.Picture_Ur, 3);
    array(tasks.Picture_Un, 13);
    array(vedo.List_Ur, 4);
    array(tasks.List_Un, 14);
    visit(nullptr); // marks where the ribbon shapes begin
    array(vedo.Shape_Lenta, 5);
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
    Layout.Layout_Bound[11] = 4;
    Layout.Layout_Bound[12] = 0;
    Layout.Layout_Bound[13] = 0;
    Layout.Layout_Bound[14] = 1;
    if (layout())
        layout()->activate();
    const QSizeF client = Client_Twips();
    int k = 0;
    Visit_Covered(*this, m_owner.Tasks_Window(), Layout, [&](QWidget *control) {
        if (!control) {
            Layout.Lenta_Row = quint8(k);
            return;
        }
        const TwipsRect r = Twips_Of(control);
        auto &row = Layout.Layout_Ratio[size_t(k)];
        row[0] = Layout_Ratio_Of(client.width(), r.left);
        row[1] = Layout_Ratio_Of(client.height(), r.top);
        row[2] = Layout_Ratio_Of(client.width(), r.width);
        row[3] = Layout_Ratio_Of(client.height(), r.height);
        ++k;
    });
    m_layout_captured = true;
    Compute_Gauge(Layout.Lenta_Row);
    Compute_Ribbon(Layout.Lenta_Row + 2);
}

void Vedo::Form_Resize()
{
    if (!m_layout_captured)
        return;
    const QSizeF client = Client_Twips();
    int k = 0;
    Visit_Covered(*this, m_owner.Tasks_Window(), Layout, [&](QWidget *control) {
        if (!control)
            return;
        const auto &row = Layout.Layout_Ratio[size_t(k)];
        Move_Twips(control, {int(std::lround(Coordinate_From_Ratio(client.width(), row[0]))),
                             int(std::lround(Coordinate_From_Ratio(client.height(), row[1]))),
                             int(std::lround(Coordinate_From_Ratio(client.width(), row[2]))),
                             int(std::lround(Coordinate_From_Ratio(client.height(), row[3])))});
        ++k;
    });
}
