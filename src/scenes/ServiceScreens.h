#pragma once

namespace skyhop {

class GameObject;
class Scene;
struct GameServices;

// The screens of the services' stand-ins, over everything else in the scene: the house adverts'
// banner and full-screen advert, and the rate prompt, which opens over winPage (no rate prompt
// without one). Services that draw themselves get none.
void addServiceScreens(Scene& scene, GameServices& services, const GameObject* winPage);

}  // namespace skyhop
