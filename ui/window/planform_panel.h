// The planform drawing with the dimension fields placed on it.
#pragma once

class QWidget;

namespace dir5 {

class ControlFactory;
class PlanformView;

// The drawing below the bridle columns, with every dimension field at its place on the
// canvas: the editable size A on its dimension line, the derived letters, the two spacings
// and the surface on the planform, the band's and the wing's letters beside their detail.
// The fields come from the factory, so the design and the mirror know them.
PlanformView* build_planform_panel(ControlFactory& controls, QWidget* parent);

} // namespace dir5
