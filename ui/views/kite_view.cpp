// The 3-D view: the scene's parts as Qt 3D entities, an orbiting camera, a headlight, the
// ground grid, and the reason in place of the kite when the design cannot be rendered.
#include "ui/views/kite_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QWheelEvent>
#include <Qt3DCore/QAttribute>
#include <Qt3DCore/QBuffer>
#include <Qt3DCore/QEntity>
#include <Qt3DCore/QGeometry>
#include <Qt3DExtras/QDiffuseSpecularMaterial>
#include <Qt3DExtras/Qt3DWindow>
#include <Qt3DRender/QCamera>
#include <Qt3DRender/QCameraSelector>
#include <Qt3DRender/QClearBuffers>
#include <Qt3DRender/QDirectionalLight>
#include <Qt3DRender/QFilterKey>
#include <Qt3DRender/QGeometryRenderer>
#include <Qt3DRender/QLayer>
#include <Qt3DRender/QLayerFilter>
#include <Qt3DRender/QNoDraw>
#include <Qt3DRender/QRenderCapture>
#include <Qt3DRender/QRenderSettings>
#include <Qt3DRender/QRenderSurfaceSelector>
#include <Qt3DRender/QTechniqueFilter>
#include <Qt3DRender/QViewport>

#include "model/design.h"

namespace dir5 {

namespace {

using Qt3DCore::QAttribute;

QColor colour(const Colour& c) {
    auto channel = [](double v) {
        return std::clamp(static_cast<int>(std::lround(v * 255)), 0, 255);
    };
    return QColor(channel(c.r), channel(c.g), channel(c.b));
}

// Points and normals interleaved as floats, the layout both attributes read.
QByteArray vertex_bytes(const std::vector<Vec3>& points, const std::vector<Vec3>& normals) {
    QByteArray bytes(static_cast<qsizetype>(points.size() * 6 * sizeof(float)), Qt::Uninitialized);
    auto* out = reinterpret_cast<float*>(bytes.data());
    for (std::size_t k = 0; k < points.size(); ++k) {
        // Lines have no normals; they are lit by their ambient colour alone.
        Vec3 n = k < normals.size() ? normals[k] : Vec3{0, 1, 0};
        for (double v : {points[k].x, points[k].y, points[k].z, n.x, n.y, n.z}) {
            *out++ = static_cast<float>(v);
        }
    }
    return bytes;
}

QByteArray index_bytes(const std::vector<std::uint32_t>& indices) {
    QByteArray bytes(static_cast<qsizetype>(indices.size() * sizeof(std::uint32_t)),
                     Qt::Uninitialized);
    std::memcpy(bytes.data(), indices.data(), static_cast<std::size_t>(bytes.size()));
    return bytes;
}

QVector3D vector(const Vec3& v) {
    return QVector3D(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

// The canopy and the wings are single sheets seen from both sides, and the left half is the
// right one mirrored, which turns its triangles' winding round: drawn once, the renderer would
// cull one side of each sheet and light the other from behind. So every sheet is drawn twice,
// once as built and once turned over (its triangles wound the other way, its normals
// reversed): whichever side faces the camera is drawn, lit from the side it faces.
void two_sided(std::vector<Vec3>& points, std::vector<Vec3>& normals,
               std::vector<std::uint32_t>& indices) {
    const std::size_t n = points.size();
    const std::size_t triangles = indices.size();
    points.reserve(2 * n);
    normals.reserve(2 * n);
    for (std::size_t k = 0; k < n; ++k) {
        points.push_back(points[k]);
        normals.push_back(-1.0 * normals[k]);
    }
    indices.reserve(2 * triangles);
    const auto offset = static_cast<std::uint32_t>(n);
    for (std::size_t t = 0; t + 2 < triangles; t += 3) {
        indices.insert(indices.end(),
                       {indices[t] + offset, indices[t + 2] + offset, indices[t + 1] + offset});
    }
}

// The ground under the kite: a grid of 10 m with lines every 50 cm at the height of the
// convergence point, where the pilot holds the lines.
ScenePart ground_grid() {
    ScenePart grid{"ground", Primitive::lines, {{.3, .4, .3}, {0, 0, 0}, {0, 0, 0}}, {}, {}, 0};
    for (int k = -10; k <= 10; ++k) {
        double at = k * 0.5;
        for (Vec3 p : {Vec3{at, 0, -5}, Vec3{at, 0, 5}, Vec3{-5, 0, at}, Vec3{5, 0, at}}) {
            grid.indices.push_back(static_cast<std::uint32_t>(grid.points.size()));
            grid.points.push_back(p);
        }
    }
    return grid;
}

} // namespace

// One part of the kite in the view: its entity, its buffers and its material. Its buffers are
// filled again on every rebuild; the entity stays. A part of the ghost is in `ghost_layer`.
class PartEntity {
public:
    PartEntity(Qt3DCore::QEntity* root, const ScenePart& part,
               Qt3DRender::QLayer* ghost_layer = nullptr) {
        entity_ = new Qt3DCore::QEntity(root);
        auto* geometry = new Qt3DCore::QGeometry(entity_);
        vertices_ = new Qt3DCore::QBuffer(geometry);
        indices_ = new Qt3DCore::QBuffer(geometry);
        position_ = attribute(geometry, QAttribute::defaultPositionAttributeName(), 0);
        normal_ = attribute(geometry, QAttribute::defaultNormalAttributeName(), 3);
        index_ = new QAttribute(geometry);
        index_->setAttributeType(QAttribute::IndexAttribute);
        index_->setVertexBaseType(QAttribute::UnsignedInt);
        index_->setBuffer(indices_);
        geometry->addAttribute(index_);
        renderer_ = new Qt3DRender::QGeometryRenderer(entity_);
        renderer_->setGeometry(geometry);
        renderer_->setPrimitiveType(part.primitive == Primitive::lines
                                        ? Qt3DRender::QGeometryRenderer::Lines
                                        : Qt3DRender::QGeometryRenderer::Triangles);
        // Qt 3D's material adds the ambient colour to the light falling on the diffuse one.
        // The VRML colours are a diffuse part that the light brightens and an emissive part
        // that glows by itself: their sum is the part's colour. A surface takes six tenths of
        // it unlit and the rest, and a little more, from the headlight, so that a face turned
        // to the camera shows the full colour and one seen at a slant is darker: the arch of
        // the canopy reads as a shape, still the scene's yellow. The wings' dark grey would
        // leave them a black shadow; they take the light as a mid grey would, dark at a slant
        // and grey where they face the camera. The lines show their grey unlit.
        const Material& m = part.material;
        const Colour sum{std::min(1.0, m.diffuse.r + m.emissive.r),
                         std::min(1.0, m.diffuse.g + m.emissive.g),
                         std::min(1.0, m.diffuse.b + m.emissive.b)};
        const bool lines = part.primitive == Primitive::lines;
        auto share = [&](double k) { return Colour{k * sum.r, k * sum.g, k * sum.b}; };
        auto* material = new Qt3DExtras::QDiffuseSpecularMaterial(entity_);
        if (ghost_layer != nullptr) {
            // The ghost is one colour, canopy, wings and lines alike, lit as the canopy is (its
            // arch reads as a shape): the material multiplies its diffuse colour by the
            // ambient share plus the headlight's. Its alpha lies in the diffuse colour.
            QColor diffuse = KiteView::ghost_colour();
            diffuse.setAlphaF(static_cast<float>(KiteView::ghost_opacity()));
            material->setAmbient(QColor(204, 204, 204));
            material->setDiffuse(diffuse);
            material->setSpecular(QColor(0, 0, 0));
            material->setAlphaBlendingEnabled(true);
            entity_->addComponent(ghost_layer);
        } else {
            material->setAmbient(colour(lines ? Colour{0.3, 0.3, 0.3} : share(0.6)));
            const bool dark = std::max({sum.r, sum.g, sum.b}) < 0.5;
            material->setDiffuse(colour(lines ? sum : dark ? Colour{0.4, 0.4, 0.4} : share(0.5)));
            material->setSpecular(colour(m.specular));
        }
        material->setShininess(20);
        entity_->addComponent(renderer_);
        entity_->addComponent(material);
        update(part);
    }

    void set_shown(bool shown) { entity_->setEnabled(shown); }

    void update(const ScenePart& part) {
        std::vector<Vec3> points = part.points;
        std::vector<Vec3> normals = vertex_normals(part);
        std::vector<std::uint32_t> indices = part.indices;
        if (part.primitive == Primitive::triangles) {
            two_sided(points, normals, indices);
        }
        const auto count = static_cast<uint>(points.size());
        vertices_->setData(vertex_bytes(points, normals));
        position_->setCount(count);
        normal_->setCount(count);
        indices_->setData(index_bytes(indices));
        index_->setCount(static_cast<uint>(indices.size()));
        renderer_->setVertexCount(static_cast<int>(indices.size()));
    }

private:
    QAttribute* attribute(Qt3DCore::QGeometry* geometry, const QString& name, uint offset) {
        auto* a = new QAttribute(geometry);
        a->setName(name);
        a->setAttributeType(QAttribute::VertexAttribute);
        a->setVertexBaseType(QAttribute::Float);
        a->setVertexSize(3);
        a->setBuffer(vertices_);
        a->setByteStride(6 * sizeof(float));
        a->setByteOffset(offset * sizeof(float));
        geometry->addAttribute(a);
        return a;
    }

    Qt3DCore::QEntity* entity_;
    Qt3DCore::QBuffer* vertices_;
    Qt3DCore::QBuffer* indices_;
    QAttribute* position_;
    QAttribute* normal_;
    QAttribute* index_;
    Qt3DRender::QGeometryRenderer* renderer_;
};

KiteView::KiteView(const Design& design, QWidget* parent)
    : DesignView(parent, Qt::Window), design_(design) {
    setObjectName(QStringLiteral("kite_view"));
    setWindowTitle(QStringLiteral("3-D view"));
    resize(720, 560);

    // Qt 3D's renderer on OpenGL hands back frames upright and not premultiplied; the
    // user's choice in the environment stands.
    if (qEnvironmentVariableIsEmpty("QT3D_RENDERER")) {
        qputenv("QT3D_RENDERER", "opengl");
    }
    // A Qt 3D window makes its OpenGL format the program's default one, which its renderer
    // then reads; that is why it is made only when the view opens. No other window of the
    // program draws with OpenGL, so none depends on that default.
    window_ = new Qt3DExtras::Qt3DWindow();
    window_->installEventFilter(this);

    build_frame_graph();
    build_root();
    QHBoxLayout* buttons = build_buttons();
    QWidget* pages = build_pages();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(pages, 1);
    rebuild();
}

void KiteView::build_frame_graph() {
    // The frame graph: the forward rendering of the window's camera in three passes, the sky
    // cleared once, every solid part, then the ghost over them. A translucent part writes no
    // depth, so it must come last: drawn first, a solid part behind it would paint over it.
    // The last pass runs under a capture, so that tests and benchmarks can grab the frame
    // once all of it is drawn.
    auto* forward = new Qt3DRender::QTechniqueFilter();
    auto* style = new Qt3DRender::QFilterKey(forward);
    style->setName(QStringLiteral("renderingStyle"));
    style->setValue(QStringLiteral("forward"));
    forward->addMatch(style);
    auto* surface_selector = new Qt3DRender::QRenderSurfaceSelector(forward);
    surface_selector->setSurface(window_);
    auto* viewport = new Qt3DRender::QViewport(surface_selector);
    auto* camera_selector = new Qt3DRender::QCameraSelector(viewport);
    camera_selector->setCamera(window_->camera());
    auto* clear = new Qt3DRender::QClearBuffers(camera_selector);
    clear->setBuffers(Qt3DRender::QClearBuffers::ColorDepthBuffer);
    clear->setClearColor(QColor(150, 190, 240));
    new Qt3DRender::QNoDraw(clear);
    ghost_layer_ = new Qt3DRender::QLayer();
    auto* solid = new Qt3DRender::QLayerFilter(camera_selector);
    solid->addLayer(ghost_layer_);
    solid->setFilterMode(Qt3DRender::QLayerFilter::DiscardAnyMatchingLayers);
    capture_ = new Qt3DRender::QRenderCapture(camera_selector);
    auto* ghost = new Qt3DRender::QLayerFilter(capture_);
    ghost->addLayer(ghost_layer_);
    ghost->setFilterMode(Qt3DRender::QLayerFilter::AcceptAnyMatchingLayers);
    window_->setActiveFrameGraph(forward);
}

void KiteView::build_root() {
    root_ = new Qt3DCore::QEntity();
    ghost_layer_->setParent(root_);
    // A headlight: it shines along the camera's view, so the side of the canopy the user
    // looks at is lit.
    auto* light_entity = new Qt3DCore::QEntity(root_);
    light_ = new Qt3DRender::QDirectionalLight(light_entity);
    light_->setIntensity(0.9f);
    light_entity->addComponent(light_);
    parts_.push_back(std::make_unique<PartEntity>(root_, ground_grid()));
    window_->setRootEntity(root_);
    // Frames only when something changed (the kite, the camera, a capture asked for): an idle
    // view costs nothing, which matters with a software renderer.
    window_->renderSettings()->setRenderPolicy(Qt3DRender::QRenderSettings::OnDemand);
    window_->camera()->lens()->setPerspectiveProjection(40, 4.0f / 3, 0.05f, 500);
}

QHBoxLayout* KiteView::build_buttons() {
    auto* buttons = new QHBoxLayout();
    auto button = [&](const char* name, const QString& caption, auto action) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    button("reset_view", QStringLiteral("&Reset view"), [this] { reset_view(); });
    button("front_view", QStringLiteral("&Front"), [this] { show_view(StandardView::front); });
    button("side_view", QStringLiteral("&Side"), [this] { show_view(StandardView::side); });
    button("top_view", QStringLiteral("&Top"), [this] { show_view(StandardView::top); });
    buttons->addStretch();
    ghost_label_ = new QLabel(this);
    ghost_label_->setObjectName(QStringLiteral("ghost_label"));
    ghost_label_->setTextFormat(Qt::PlainText);
    ghost_label_->hide();
    buttons->addWidget(ghost_label_);
    return buttons;
}

QWidget* KiteView::build_pages() {
    // The kite, or in its place the reason it cannot be drawn.
    message_ = new QLabel(this);
    message_->setTextFormat(Qt::PlainText);
    message_->setObjectName(QStringLiteral("view_message"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setMargin(24);
    auto* pages_widget = new QWidget(this);
    pages_ = new QStackedLayout(pages_widget);
    QWidget* surface = QWidget::createWindowContainer(window_, pages_widget);
    surface->setObjectName(QStringLiteral("kite_view_surface"));
    pages_->addWidget(surface);
    pages_->addWidget(message_);
    return pages_widget;
}

KiteView::~KiteView() = default;

void KiteView::design_changed() {
    // Hidden, the view renders nothing: no scene built, so Qt 3D (rendering on demand) draws
    // no frame until it is shown again.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    if (rebuild_pending_) {
        return;
    }
    rebuild_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuild_pending_ = false;
        if (isVisible()) {
            rebuild();
        } else {
            stale_ = true;
        }
    });
}

void KiteView::showEvent(QShowEvent* event) {
    DesignView::showEvent(event);
    if (stale_) {
        stale_ = false;
        rebuild();
    }
}

void KiteView::set_second_kite(std::optional<SecondKite> kite) {
    second_ = std::move(kite);
    design_changed();
}

QString KiteView::ghost_caption() const {
    return ghost_label_->text();
}

QColor KiteView::ghost_colour() {
    return QColor(235, 70, 70);
}

double KiteView::ghost_opacity() {
    return 0.45;
}

namespace {

// Widens the box from `low` to `high` to hold every point of `scene`.
void take_in(const KiteScene& scene, QVector3D& low, QVector3D& high) {
    for (const ScenePart& part : scene.parts) {
        for (const Vec3& p : part.points) {
            low = QVector3D(std::min(low.x(), static_cast<float>(p.x)),
                            std::min(low.y(), static_cast<float>(p.y)),
                            std::min(low.z(), static_cast<float>(p.z)));
            high = QVector3D(std::max(high.x(), static_cast<float>(p.x)),
                             std::max(high.y(), static_cast<float>(p.y)),
                             std::max(high.z(), static_cast<float>(p.z)));
        }
    }
}

// Fills `entities` with the parts of `scene`, making the ones missing, and hides the ones
// beyond them (`first` entities before them are left alone).
void show_parts(Qt3DCore::QEntity* root, std::vector<std::unique_ptr<PartEntity>>& entities,
                std::size_t first, const std::vector<ScenePart>& parts, Qt3DRender::QLayer* layer) {
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (first + k < entities.size()) {
            entities[first + k]->update(parts[k]);
            entities[first + k]->set_shown(true);
        } else {
            entities.push_back(std::make_unique<PartEntity>(root, parts[k], layer));
        }
    }
    for (std::size_t k = first + parts.size(); k < entities.size(); ++k) {
        entities[k]->set_shown(false);
    }
}

} // namespace

void KiteView::rebuild() {
    ++rebuilds_;
    // Exchanged, the other kite is the solid one and the design the ghost.
    const bool swapped = second_ && second_->swapped;
    const DesignState& solid_state = swapped ? second_->design : design_.state();
    KiteScene scene = build_scene(solid_state);
    if (scene.failure) {
        const QString why = QString::fromStdString(*scene.failure);
        message_->setText(swapped ? QStringLiteral("%1 cannot be rendered:\n%2")
                                        .arg(QString::fromStdString(second_->name), why)
                                  : QStringLiteral("This design cannot be rendered:\n%1").arg(why));
        ghost_shown_ = false;
        pages_->setCurrentWidget(message_);
        return;
    }
    // The ground grid is the first entity; the kite's parts follow in the scene's order.
    show_parts(root_, parts_, 1, scene.parts, nullptr);
    // Both scenes hang from the convergence point at the origin: the ghost needs no shift.
    // A ghost that cannot be built is left out; the kite still shows.
    KiteScene ghost;
    if (second_) {
        ghost = build_scene(swapped ? design_.state() : second_->design);
    }
    ghost_shown_ = second_.has_value() && !ghost.failure;
    // The label names the ghost in its own red, so that the builder knows which kite is which.
    if (second_) {
        const QString other = QString::fromStdString(second_->name);
        const QString named = swapped ? QStringLiteral("this design") : other;
        ghost_label_->setText(ghost.failure
                                  ? QStringLiteral("No ghost: %1 cannot be rendered: %2")
                                        .arg(named, QString::fromStdString(*ghost.failure))
                                  : QStringLiteral("Ghost: %1").arg(named));
        ghost_label_->setStyleSheet(ghost.failure ? QString()
                                                  : QStringLiteral("color: %1; font-weight: bold")
                                                        .arg(ghost_colour().darker(130).name()));
        ghost_label_->show();
    } else {
        ghost_label_->clear();
        ghost_label_->hide();
    }
    show_parts(root_, ghost_parts_, 0, ghost_shown_ ? ghost.parts : std::vector<ScenePart>{},
               ghost_layer_);
    // The camera looks at the middle of the box that holds the kite (and its ghost), canopy
    // and lines down to the convergence point, so that every view frames all of it.
    QVector3D low = vector(scene.parts.front().points.front());
    QVector3D high = low;
    take_in(scene, low, high);
    if (ghost_shown_) {
        take_in(ghost, low, high);
    }
    centre_ = (low + high) / 2;
    half_extent_ = (high - low) / 2;
    pages_->setCurrentIndex(0);
    if (!fitted_) {
        fitted_ = true;
        reset_view();
    }
}

void KiteView::fit_camera(std::optional<StandardView> view) {
    camera_.target = centre_;
    // The lens sees 40 degrees from top to bottom, and across as much more as the window is
    // wider than high. A tenth is left free round the kite.
    const double tan_half = std::tan(20 * 3.14159265358979 / 180);
    const double aspect =
        window_->height() > 0 ? static_cast<double>(window_->width()) / window_->height() : 4.0 / 3;
    const double margin = 1.1;
    auto fit = [&](double across, double up, double depth) {
        return depth + margin * std::max(up / tan_half, across / (tan_half * aspect));
    };
    const QVector3D& e = half_extent_;
    if (!view) {
        // From a slant: the sphere round the box fits the narrower field of view.
        camera_.distance = fit(e.length(), e.length(), e.length());
    } else if (*view == StandardView::front) {
        camera_.distance = fit(e.x(), e.y(), e.z());
    } else if (*view == StandardView::side) {
        camera_.distance = fit(e.z(), e.y(), e.x());
    } else {
        camera_.distance = fit(e.x(), e.z(), e.y());
    }
}

void KiteView::reset_view() {
    fit_camera(std::nullopt);
    // From the front, to one side and above, where the arch of the canopy shows best.
    camera_.yaw = 0.6;
    camera_.pitch = 0.5;
    place_camera();
}

void KiteView::show_view(StandardView view) {
    fit_camera(view);
    camera_.yaw = view == StandardView::side ? 1.5707963 : 0;
    // Straight down would leave the camera no up direction; a hair short of it does.
    camera_.pitch = view == StandardView::top ? 1.5697963 : 0;
    place_camera();
}

void KiteView::orbit(double yaw, double pitch) {
    camera_.yaw += yaw;
    camera_.pitch = std::clamp(camera_.pitch + pitch, -1.5697963, 1.5697963);
    place_camera();
}

void KiteView::pan(QPointF pixels) {
    // One pixel moves the target by the width a pixel covers at the target's distance.
    const double per_pixel = 2 * camera_.distance * std::tan(20 * 3.14159265358979 / 180) /
                             std::max(1, window_->height());
    Qt3DRender::QCamera* camera = window_->camera();
    QVector3D forward = (camera->viewCenter() - camera->position()).normalized();
    QVector3D right = QVector3D::crossProduct(forward, QVector3D(0, 1, 0)).normalized();
    QVector3D up = QVector3D::crossProduct(right, forward);
    camera_.target += static_cast<float>(per_pixel) * (-static_cast<float>(pixels.x()) * right +
                                                       static_cast<float>(pixels.y()) * up);
    place_camera();
}

void KiteView::zoom(double wheel_steps) {
    camera_.distance = std::clamp(camera_.distance * std::pow(0.9, wheel_steps), 0.05, 400.0);
    place_camera();
}

void KiteView::place_camera() {
    const QVector3D offset(static_cast<float>(std::cos(camera_.pitch) * std::sin(camera_.yaw)),
                           static_cast<float>(std::sin(camera_.pitch)),
                           static_cast<float>(std::cos(camera_.pitch) * std::cos(camera_.yaw)));
    Qt3DRender::QCamera* camera = window_->camera();
    camera->setPosition(camera_.target + static_cast<float>(camera_.distance) * offset);
    camera->setViewCenter(camera_.target);
    camera->setUpVector(QVector3D(0, 1, 0));
    if (window_->height() > 0) {
        camera->lens()->setAspectRatio(static_cast<float>(window_->width()) / window_->height());
    }
    light_->setWorldDirection(-offset);
}

bool KiteView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        drag_from_ = mouse->position();
        drag_button_ = mouse->button();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!drag_from_) {
            return false;
        }
        QPointF step = mouse->position() - *drag_from_;
        drag_from_ = mouse->position();
        if (drag_button_ == Qt::LeftButton) {
            orbit(-step.x() * 0.01, step.y() * 0.01);
        } else if (drag_button_ == Qt::RightButton) {
            pan(step);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        drag_from_.reset();
        drag_button_ = Qt::NoButton;
        return true;
    case QEvent::Wheel:
        zoom(static_cast<QWheelEvent*>(event)->angleDelta().y() / 120.0);
        return true;
    case QEvent::Resize:
        place_camera();
        return false;
    default:
        return false;
    }
}

std::optional<QImage> KiteView::next_frame(int timeout_ms) {
    Qt3DRender::QRenderCaptureReply* reply = capture_->requestCapture();
    QEventLoop loop;
    connect(reply, &Qt3DRender::QRenderCaptureReply::completed, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
    if (!reply->isComplete()) {
        loop.exec();
    }
    std::optional<QImage> frame;
    if (reply->isComplete()) {
        frame = reply->image();
    }
    reply->deleteLater();
    return frame;
}

QWindow* KiteView::render_window() const {
    return window_;
}

bool KiteView::showing_kite() const {
    return pages_->currentIndex() == 0;
}

QString KiteView::message() const {
    return showing_kite() ? QString() : message_->text();
}

DesignView* make_kite_view(const Design& design, QWidget* parent) {
    return new KiteView(design, parent);
}

} // namespace dir5
