// The live 3-D view of the kite: a window beside the main window that shows the scene of the
// design with Qt 3D and follows every change of the design.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QVector3D>
#include <QWidget>

#include "scene/kite_scene.h"
#include "ui/window/design_view.h"

class QHBoxLayout;
class QLabel;
class QWindow;
class QStackedLayout;

namespace Qt3DCore {
class QEntity;
}
namespace Qt3DExtras {
class Qt3DWindow;
}
namespace Qt3DRender {
class QDirectionalLight;
class QLayer;
class QRenderCapture;
} // namespace Qt3DRender

namespace dir5 {

class Design;
class PartEntity;

// The camera orbits a target point: `yaw` turns it about the vertical (0: in front of the
// kite on +z), `pitch` lifts it (radians), `distance` in metres.
struct OrbitCamera {
    QVector3D target;
    double yaw = 0;
    double pitch = 0;
    double distance = 5;
};

enum class StandardView { front, side, top };

class KiteView : public DesignView {
    Q_OBJECT
public:
    // The view of `design`, a window of its own over `parent`, made once for the life of the
    // window: Qt 3D frees little of what a view takes when it goes (its node managers, the GL
    // driver's buffers), so closing it only hides it. A hidden view builds no scene and asks
    // for no frame; it catches up with the design when it is shown again.
    KiteView(const Design& design, QWidget* parent);
    ~KiteView() override;

    // The design changed: the scene is built again once the current event is handled, so that
    // the many recomputes of one edit build it once; a hidden view waits until it is shown.
    void design_changed() override;
    // A second kite over the design (the other design of a comparison, the measured kite of a
    // trim session) drawn as a translucent ghost from the same convergence point, or none.
    void set_second_kite(std::optional<SecondKite> kite) override;
    // Builds the scene of the design (and of the second kite) now and shows it, or the reason
    // it cannot be built.
    void rebuild();

    // The left button orbits, the right one pans, the wheel zooms; the buttons reset the view
    // or show the kite from the front, the side or the top.
    void reset_view();
    void show_view(StandardView view);
    void orbit(double yaw, double pitch);
    void pan(QPointF pixels);
    void zoom(double wheel_steps);
    const OrbitCamera& camera() const { return camera_; }

    // The next frame rendered after the request, or nothing after `timeout_ms`. Qt 3D may hand
    // back a frame from before the latest change; call again until it shows what is asked.
    std::optional<QImage> next_frame(int timeout_ms);

    // The window Qt 3D renders into, which takes the mouse.
    QWindow* render_window() const;
    bool showing_kite() const;
    // The second kite is drawn: there is one, and its scene could be built.
    bool showing_ghost() const { return ghost_shown_; }
    // What the label beside the buttons says of the ghost: which kite it is, or why it is
    // missing; empty without a second kite.
    QString ghost_caption() const;
    QString message() const;

    // The ghost's colour, and how much of it covers what lies behind it (the rest shows
    // through): a warm red that stands out of the sky, the yellow canopy and the dark wings
    // alike.
    static QColor ghost_colour();
    static double ghost_opacity();

    // How many times the scene was built: a hidden view builds none.
    int rebuilds() const { return rebuilds_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The parts of the view: the frame graph that draws the scene in its passes, the scene's
    // root with the headlight and the ground, the buttons, and the pages of the kite and of
    // the message.
    void build_frame_graph();
    void build_root();
    QHBoxLayout* build_buttons();
    QWidget* build_pages();
    void place_camera();
    // Where the camera looks and how far from it, so that the kite fills the frame with a
    // margin: seen along one of the standard views, or from any side (nothing).
    void fit_camera(std::optional<StandardView> view);

    const Design& design_;
    Qt3DExtras::Qt3DWindow* window_;
    Qt3DCore::QEntity* root_;
    Qt3DRender::QRenderCapture* capture_;
    Qt3DRender::QDirectionalLight* light_;
    std::vector<std::unique_ptr<PartEntity>> parts_;
    // The ghost's parts, drawn after every solid one (their layer) so that the kite shows
    // through them.
    Qt3DRender::QLayer* ghost_layer_;
    std::vector<std::unique_ptr<PartEntity>> ghost_parts_;
    std::optional<SecondKite> second_;
    bool ghost_shown_ = false;
    QStackedLayout* pages_;
    QLabel* message_;
    QLabel* ghost_label_;
    OrbitCamera camera_;
    // The middle of the box that holds the whole kite, and half its size along each axis.
    QVector3D centre_;
    QVector3D half_extent_{1, 1, 1};
    bool fitted_ = false;
    bool rebuild_pending_ = false;
    bool stale_ = false; // the design changed while the view was hidden
    int rebuilds_ = 0;
    std::optional<QPointF> drag_from_;
    Qt::MouseButton drag_button_ = Qt::NoButton;
};

} // namespace dir5
