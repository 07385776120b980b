// Line icons on a 24-unit grid.
const circle = (x, y, r) => `M${x - r} ${y}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0`;

const PATHS = {
  left: 'M15 4 7 12l8 8',
  right: 'm9 4 8 8-8 8',
  back: 'M20 12H5m6-7-7 7 7 7',
  play: 'M7 4v16l13-8Z',
  pause: 'M8 5v14M16 5v14',
  check: 'm4 13 5 5L20 6',
  close: 'M5 5l14 14M19 5 5 19',
  retry: 'M4 4v5h5M4.6 9A8 8 0 1 1 4 13',
  exit: 'M10 4H5v16h5m0-8h10m-4-4 4 4-4 4',
  lock: 'M5 11h14v9H5Zm3 0V8a4 4 0 0 1 8 0v3',
  unlock: 'M5 11h14v9H5Zm3 0V7a4 4 0 0 1 7.7-1.5M12 15v1',
  crown: 'M4 18 3 7l5 4 4-7 4 7 5-4-1 11Z',
  person: `${circle(12, 8, 4)}M4 21a8 7 0 0 1 16 0`,
  team: `${circle(9, 8, 3.5)}M2 20a7 6 0 0 1 14 0M16 4.6a3.5 3.5 0 0 1 0 6.8M18 14.5q4 1.5 4 5.5`,
  screen: 'M3 4h18v12H3Zm5 16h8m-4-4v4',
  signal: 'M2 9a15 15 0 0 1 20 0M5 12.5a10 10 0 0 1 14 0M8.5 16a5 5 0 0 1 7 0M12 19.5h.1',
  keyboard: 'M2 6h20v12H2Zm4 4h.1m3.9 0h.1m3.9 0h.1m3.9 0h.1M8 14h8',
  clock: `${circle(12, 12, 9)}M12 7v5l3 3`,
  trophy: 'M7 3h10v7a5 5 0 0 1-10 0Zm0 2H3q0 6 4 6m10-6h4q0 6-4 6m-5 4v5m-4 1h8',
  skull: `M8 21v-4a8 8 0 1 1 8 0v4Zm4 0v-3${circle(9, 11, 1)}${circle(15, 11, 1)}`,
  flag: 'M5 22V3h15l-3 5 3 5H5',
  crosshair: `${circle(12, 12, 7)}M12 2v6m0 8v6M2 12h6m8 0h6`,
  scope: `${circle(10.5, 10.5, 7)}m12.2 5.2L21 21M10.5 7.5v6m-3-3h6`,
  swap: 'M4 8h15m-4-4 4 4-4 4m5 4H5m4-4-4 4 4 4',
  eye: `M2 12q10-14 20 0-10 14-20 0${circle(12, 12, 3)}`,
  shield: 'm12 3 8 3v6q0 6-8 9-8-3-8-9V6Z',
  rank: 'm5 11 7-6 7 6M5 19l7-6 7 6',
  bolt: 'M13 2 4 14h7l-1 8 10-13h-7Z',
  bullets: 'M4 20V10q0-4 2.5-6Q9 6 9 10v10Zm11 0V10q0-4 2.5-6Q20 6 20 10v10ZM4 16h5m6 0h5',
  rocket: `M9 15 7 11Q12 3 21 3q0 9-8 14Zm-2-4H3l4-4h3m3 10v4l4-4v-3M6 18l-3 3${circle(15, 9, 1)}`,
  box: 'm12 3 8 4v10l-8 4-8-4V7Zm-8 4 8 4 8-4m-8 4v10',
  drift: 'M5 21c0-8 8-7 8-13V3m-3 3 3-3 3 3m-5 15c0-6 8-6 8-12',
  brake: `${circle(12, 12, 6)}M4 5.5a10.5 10.5 0 0 0 0 13m16-13a10.5 10.5 0 0 1 0 13M12 9v3m0 3v.1`,
  car: `M4 16H2v-4l3-1 3-4h7l3 4 4 1v4h-2m-11 0h6${circle(6.5, 16, 2.5)}${circle(17.5, 16, 2.5)}`,
  rifle: 'M23 10H7l-6 1v5l6-3h2l-1 4h2l2-4h5v-3M9 7h6m-3 0v3',
  logo: 'm12 3 10 17-10-5-10 5Zm0 0v12',
};

const SVG = 'http://www.w3.org/2000/svg';

export function icon(name) {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('class', 'icon');
  svg.setAttribute('aria-hidden', 'true');
  svg.appendChild(document.createElementNS(SVG, 'path')).setAttribute('d', PATHS[name]);
  return svg;
}
