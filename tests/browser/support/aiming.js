// Where to drag in order to hit something, worked out from the cooked scene, as a test cannot look at the screen.
import { readFileSync } from 'node:fs';
import { BUILD } from './phone.js';

const FIELD_OF_VIEW = 40; // vertical, degrees
const ASPECT = 16 / 9;
const DEAD_ZONE = 0.025;
const GAIN = 1.333;
const CHEST_HEIGHT = 1.1;

const radians = (degrees) => degrees * Math.PI / 180;
const turn = (a, b, degrees) => {
  const [sin, cos] = [Math.sin(radians(degrees)), Math.cos(radians(degrees))];
  return [a * cos + b * sin, b * cos - a * sin];
};

/** Every object of a scene, with its place in the world. Only yaw is handed down to children. */
function* objectsOf({ children = [] }, origin = [0, 0, 0], yaw = 0) {
  for (const child of children) {
    const { name, position: [x, y, z] = [0, 0, 0], rotation = [0, 0, 0] } = child;
    const [east, north] = turn(x, z, yaw);
    const position = [origin[0] + east, origin[1] + y, origin[2] + north];
    yield { name, position, rotation };
    yield* objectsOf(child, position, yaw + rotation[1]);
  }
}

/** For each matching place, the drag [right, down] that moves a post's aim from the middle on to a soldier there. */
export function dragsOnTo(mission, post, places) {
  const objects = [...objectsOf(JSON.parse(readFileSync(`${BUILD}/assets/sniper/Scenes/${mission}.json`)))];
  const { position: eye, rotation: [pitch, yaw] } = objects.find(({ name }) => name === `Sniper${post}_Camera`);
  return objects.filter(({ name }) => places.test(name)).map(({ position: [x, y, z] }) => {
    const [right, level] = turn(x - eye[0], z - eye[2], -yaw);
    const [up, depth] = turn(y + CHEST_HEIGHT - eye[1], level, pitch);
    const viewHeight = 2 * depth * Math.tan(radians(FIELD_OF_VIEW / 2));
    const drag = [right / viewHeight / ASPECT / GAIN, -up / viewHeight / GAIN];
    return drag.map((part) => part * (1 + DEAD_ZONE / Math.hypot(...drag)));
  });
}
