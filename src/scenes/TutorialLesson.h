#pragma once

namespace skyhop {

class GameObject;
class Scene;
class Tutorial1;
struct Course;

// The tutorial course's lesson: the three instruction panels over a dimming overlay and the
// continue button, all in front of the camera; the marker whose bars over the course arm the
// halts; and the mark that blinks on the first fake tile.
struct TutorialLesson {
    GameObject* tapleft = nullptr;
    GameObject* transparent = nullptr;
    GameObject* gaps = nullptr;
    GameObject* fake = nullptr;
    GameObject* fakered = nullptr;
    GameObject* bcontinue = nullptr;
    GameObject* tutorial = nullptr;
};

// Builds the lesson of a course; its "tutorial" lines say where the marker's bars hang.
TutorialLesson addTutorialLesson(Scene& scene, GameObject& camera, const Course& course);

// Gives a ball model the tutorial's steering with the lesson's objects.
Tutorial1& addTutorial1(GameObject& ball, const TutorialLesson& lesson);

}  // namespace skyhop
