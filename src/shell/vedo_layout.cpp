// The proportional layout of the two working windows, driven by the main
// window's client size alone.
#include "vedo.h"

#include "app/window_owner.h"
#include "tasks/vedo_n.h"

#include <QLayout>

namespace {

// The covered control arrays, in the order of their rows: text boxes, labels,
// pictures, lists of both windows, then the ribbon shapes. visit(row, control,
// design) is called for each: `design` is the design rectangle of a tasks
// window control (null for the main window's), and `control` is null for a
// tasks window control while that window is not made. Returns the row where
// the ribbon shapes begin.
template <class Visit>
int Visit_Covered(Vedo &vedo, Vedo_n *tasks, const Layout_State &layout, Visit visit)
{
    int k = 0;
    const auto array = [&](auto &controls, int bound_entry) {
        for (int i = 0; i <= layout.Layout_Bound[size_t(bound_entry)] && i < int(controls.size()); ++i)
            visit(k++, static_cast<QWidget *>(controls[size_t(i)]), nullptr);
    };
    const auto tasks_array = [&](auto Vedo_n::*controls, int bound_entry) {
        for (int i = 0; i <= layout.Layout_Bound[size_t(bound_entry)] && i < Vedo_n::Design_Count(bound_entry); ++i) {
            const TwipsRect design = Vedo_n::Design_Rect(bound_entry, i);
            visit(k++, tasks ? static_cast<QWidget *>((tasks->*controls)[size_t(i)]) : nullptr, &design);
        }
    };
    array(vedo.Text_U, 1);
    tasks_array(&Vedo_n::Text_Un, 11);
    array(vedo.Label_U, 2);
    tasks_array(&Vedo_n::Chasownik_Label, 12);
    array(vedo.Picture_Ur, 3);
    tasks_array(&Vedo_n::Picture_Un, 13);
    array(vedo.List_Ur, 4);
    tasks_array(&Vedo_n::List_Un, 14);
    const int ribbon = k;
    array(vedo.Shape_Lenta, 5);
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
    Layout.Layout_Bound[11] = 4;
    Layout.Layout_Bound[12] = 0;
    Layout.Layout_Bound[13] = 0;
    Layout.Layout_Bound[14] = 1;
    if (layout())
        layout()->activate();
    const QSizeF client = Client_Twips();
    // The tasks window's controls are measured by their design rectangles,
    // where its constructor puts them: that window is made when first needed.
    Layout.Lenta_Row = quint8(Visit_Covered(*this, nullptr, Layout, [&](int k, QWidget *control, const TwipsRect *design) {
        const TwipsRect r = design ? *design : Twips_Of(control);
        auto &row = Layout.Layout_Ratio[size_t(k)];
        row[0] = Layout_Ratio_Of(client.width(), r.left);
        row[1] = Layout_Ratio_Of(client.height(), r.top);
        row[2] = Layout_Ratio_Of(client.width(), r.width);
        row[3] = Layout_Ratio_Of(client.height(), r.height);
    }));
    m_layout_captured = true;
    Compute_Gauge(Layout.Lenta_Row);
    Compute_Ribbon(Layout.Lenta_Row + 2);
}

void Vedo::Form_Resize()
{
    if (!m_layout_captured)
        return;
    const QSizeF client = Client_Twips();
    Vedo_n *tasks = m_owner.Tasks_Window_Exists() ? &m_owner.Tasks_Window() : nullptr;
    // A tasks window made later is laid out for this size (Lay_Out_Tasks_Window).
    if (!tasks)
        m_tasks_layout_client = client;
    Move_Covered(tasks, client, true);
}

void Vedo::Lay_Out_Tasks_Window()
{
    if (!m_layout_captured || !m_tasks_layout_client || !m_owner.Tasks_Window_Exists())
        return;
    Move_Covered(&m_owner.Tasks_Window(), *m_tasks_layout_client, false);
    m_tasks_layout_client.reset();
}

void Vedo::Move_Covered(Vedo_n *tasks, QSizeF client, bool main_window)
{
    Visit_Covered(*this, tasks, Layout, [&](int k, QWidget *control, const TwipsRect *design) {
        if (!control || (!design && !main_window))
            return;
        const auto &row = Layout.Layout_Ratio[size_t(k)];
        Move_Twips(control, {int(std::lround(Coordinate_From_Ratio(client.width(), row[0]))),
                             int(std::lround(Coordinate_From_Ratio(client.height(), row[1]))),
                             int(std::lround(Coordinate_From_Ratio(client.width(), row[2]))),
                             int(std::lround(Coordinate_From_Ratio(client.height(), row[3])))});
    });
}
