// What the game's lists leave out: which slot a weapon belongs to, its name for people, and its picture.

export const PLAYER_COLOURS = { blue: '#3d9bff', yellow: '#ffd23f', green: '#4cd471', red: '#ff5252' };

// Each title's name and badge, as its title screen shows them.
export const BRANDS = {
  sniper: { emblem: 'logo', name: 'Palisk Air' },
  kart: { emblem: 'bolt', name: 'Palisk Kart' },
};

export const POSITIONS = [
  { name: 'Overview', icon: 'eye', colour: PLAYER_COLOURS.blue },
  { name: 'Tactical', icon: 'crosshair', colour: PLAYER_COLOURS.yellow },
  { name: 'Support', icon: 'shield', colour: PLAYER_COLOURS.green },
  { name: 'Assault', icon: 'rank', colour: PLAYER_COLOURS.red },
];

const PRIMARY_WEAPONS = new Set([
  'CheyTac', 'SigSauer3000', 'Ghost400', 'RemingtonDefense', 'Timberwolf', 'VSSVintorez', 'WA2000', 'MP5', 'Alien',
  'MachineGun', 'HeavyMachineGun', 'FlameThrower', 'ShotGun', 'MiniGun', 'Laser', 'RailGun', 'EnergyGun',
].map((name) => name.toLowerCase()));

// Names that do not split well at their capitals.
const DISPLAY_NAMES = {
  cheytac: 'CheyTac', hkg36: 'HK G36', l86lsw: 'L86 LSW', stoner63a: 'Stoner 63A', shotgun: 'Shotgun',
  minigun: 'Minigun', railgun: 'Railgun', flamethrower: 'Flamethrower', minigundeployer: 'Minigun Deployer',
  fuelairrpgs: 'Fuel-Air RPGs', petitexs: 'Petite XS',
};

export const isPrimaryWeapon = (name) => PRIMARY_WEAPONS.has(name.toLowerCase());

export function displayName(name) {
  return DISPLAY_NAMES[name.toLowerCase()] ??
    name.replace(/([a-z])([A-Z0-9])/g, '$1 $2').replace(/([A-Z0-9])([A-Z][a-z])/g, '$1 $2');
}

/** The game's own sprite of an "operator" or a "weapon", and the icon to show when it has none. */
export function pictureOf(title, kind, name) {
  const slot = isPrimaryWeapon(name) ? 'Primary' : 'Secondary';
  const [folder, fallback] = {
    sniper: { operator: ['Characters/Poses', 'person'], weapon: ['Weapons', 'rifle'] },
    kart: { operator: ['Cars', 'car'], weapon: [`Weapons/${slot}`, slot === 'Primary' ? 'bullets' : 'rocket'] },
  }[title][kind];
  return { url: `/Sprites/${folder}/${encodeURIComponent(name)}.png`, fallback };
}

/** The game names a colour either as "#RRGGBB" or as "Blue", "Yellow", "Green", "Red". */
export function parseColour(text = '') {
  return /^#[0-9a-f]{6}$/i.test(text) ? text : PLAYER_COLOURS[text.toLowerCase()];
}
